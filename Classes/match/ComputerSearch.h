// The computer's choice of shot for side 2: full-speed candidate launches, each tried for up
// to fifty physics steps from the position on screen and sorted by where the ball ends up.
// The three matches against the computer share it and pass their differences as Rules. The
// expert level hands its turn to ExpertSearch.
#pragma once

#include <box2d/box2d.h>

#include <atomic>
#include <memory>
#include <vector>

#include "match/Level.h"
#include "match/MatchPhysics.h"
#include "match/MatchPitch.h"

namespace eng {
class ShapeCache;
}
class SearchPool;

class ComputerSearch {
 public:
  static constexpr float kPtm = MatchPhysics::kPtm;    // canvas units per metre
  static constexpr float kLaunchSpeed = MatchPhysics::kFullSpeed;  // m/s: the computer always shoots at full speed
  static constexpr int kTrialSteps = 50;               // world steps of one trial at most
  static constexpr int kFirstDisc = MatchPitch::kDiscsPerSide;  // side 2 owns discs 5..9
  static constexpr int kLastDisc = MatchPitch::kDiscCount - 1;

  /// Where the ball's final centre X (canvas units) files a trial: near is
  /// (left goal line, middleFrom) and exists only with hasNear; middle is [middleFrom, farFrom);
  /// far is [farFrom, right goal line].
  struct Bands {
    bool hasNear;
    float middleFrom;
    float farFrom;
  };
  static constexpr Bands kQuickMatchBands{true, 300.0f, 700.0f};
  static constexpr Bands kLeagueBands{false, 200.0f, 400.0f};
  static constexpr Bands kChampionshipBands{false, 230.0f, 450.0f};

  /// What a match asks of the search in one turn.
  struct Rules {
    Level level = Normal;
    /// A trial that takes the ball over side 1's goal line is recorded and ends the search.
    /// Without it such a trial runs its fifty steps and is sorted like any other.
    bool lookForScore = true;
    Bands bands = kQuickMatchBands;
    /// The turn is a kick-off, where the screens shoot their own random kick-off and use no
    /// trial: Normal and Hard make no trials then. Easy still makes its four, since whether
    /// one scores decides whether its fallback draws a random number, and the screens' later
    /// draws must come in the same order.
    bool kickOff = false;
    /// How many of the level's best choices to pass over, in its own order of preference: 0
    /// normally; more when the position has come back again and again (see PositionHistory),
    /// so a match of two computers cannot go round one position for ever. With it every trial
    /// is made, the goals after the first included. Counted round when it exceeds the choices.
    int avoid = 0;

    /// Quick match: Easy and Hard always look for goals; Normal only when not skipping.
    static Rules quickMatch(Level level, bool skipScoring);
    /// League: always Normal, league bands.
    static Rules league(bool lookForScore);
    /// Championship: Normal with its own bands, or Hard (the final) with the quick match's.
    static Rules championship(Level level, bool lookForScore);
  };

  /// The position trials start from, canvas units: the sprites, which stand still while the
  /// computer thinks. The picture sizes and goal lines are those of the match screen.
  struct Pitch {
    b2Vec2 discs[MatchPitch::kDiscCount];
    b2Vec2 ball{600.0f, 320.0f};
    float ballWidth = 36.0f;
    float ballHeight = 36.0f;
    float discWidth = 76.0f;   ///< disc 0's picture; every disc is that size
    float discHeight = 76.0f;
    float goalLeftX = 130.0f;  ///< x of the goal sprites, which are the goal lines
    float goalRightX = 1070.0f;
    float ballRadius = 18.0f;  ///< the ball body's outer radius: the whole ball is over a line this far past it
  };

  /// One launch to try: disc `disc` from `from` aimed at `aim` (canvas), velocity in m/s.
  struct Candidate {
    int disc = 0;
    b2Vec2 from{0.0f, 0.0f};
    b2Vec2 aim{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
  };

  /// What one trial saw: the ball over side 1's goal line (only when looked for), over side
  /// 2's own line, and the ball's centre X when the trial stopped.
  struct Outcome {
    bool scored = false;
    bool ownGoal = false;
    float ballX = 0.0f;
    int steps = 0;
  };

  /// The recorded discs (5..9; 0 none) and their launch velocities, as the screens keep them.
  struct Result {
    int indexScore = 0;
    int indexNear = 0;
    int indexMiddle = 0;
    int indexFar = 0;
    int indexOwnGoal = 0;  ///< the last trial's own goal, as the screens' field has it
    b2Vec2 forceScore{0.0f, 0.0f};
    b2Vec2 forceNear{0.0f, 0.0f};
    b2Vec2 forceMiddle{0.0f, 0.0f};
    b2Vec2 forceFar{0.0f, 0.0f};
    int trials = 0;         ///< trials made before the search stopped
    bool hasLast = false;   ///< `last` holds the last launch worked out (the screens' aim fields)
    Candidate last;
  };

  /// Kinds a trial is filed under; None when the ball stopped in no band. sortTrial never gives
  /// Score: a goal is seen while the trial runs.
  enum Kind { KindNone, KindNear, KindMiddle, KindFar, KindOwnGoal, KindScore };

  /// A world a trial runs in: the match's live pitch, or a replica built for the trial.
  class TrialWorld {
   public:
    virtual ~TrialWorld() = default;
    /// Every body back on the saved position, at rest, with a restart's damping (and the
    /// contact damping counters back to 1).
    virtual void resetTrialWorld() = 0;
    virtual void launchTrialDisc(int disc, b2Vec2 velocity) = 0;
    /// One step of dt seconds as the match steps its world (MatchPhysics::step).
    virtual void stepTrialWorld(float dt) = 0;
    /// The ball's centre x in canvas units.
    virtual float trialBallX() const = 0;
  };

  /// A fresh world with the match's bodies on a saved position, built in the match's order
  /// (discs 0..9, ball, "stadium", "stadium2", left goal, right goal) from the same shape file,
  /// so Box2D pairs the fixtures of a contact the same way; its contacts follow the match's
  /// damping rules and nothing else. Every reset gives a world as new, so a trial depends on
  /// nothing but the position and the launch: the first reset builds it (the constructor builds
  /// nothing), later ones restore it to what was built where Box2D can (B2_WORLD_STATES) and
  /// build it again otherwise. The bodies exist from the first reset on.
  class ReplicaWorld : public TrialWorld, public b2ContactListener {
   public:
    ReplicaWorld(const eng::ShapeCache& shapes, const Pitch& pitch);
    ~ReplicaWorld() override;
    void resetTrialWorld() override;
    void launchTrialDisc(int disc, b2Vec2 velocity) override;
    void stepTrialWorld(float dt) override;
    float trialBallX() const override;
    void BeginContact(b2Contact* contact) override;

    b2World* world() { return mWorld.get(); }
    b2Body* disc(int index) { return mDiscs[index]; }
    b2Body* ball() { return mBall; }

   private:
    b2Body* addBody(b2BodyType type, b2Vec2 canvas, const char* shape, uintptr_t tag);

    const eng::ShapeCache& mShapes;
    Pitch mPitch;
    std::unique_ptr<b2World> mWorld;
    b2Body* mDiscs[MatchPitch::kDiscCount] = {};
    b2Body* mBall = nullptr;
    int mBallDamping = 1;
    int mPlayerDamping = 1;
  };

  /// The pitch as side 1 sees it from its own end: x turned about the centre line (1200 wide)
  /// and the sides swapped (disc i is the other side's disc i + 5 or i - 5), so side 1 can think
  /// with the same search as side 2.
  static Pitch mirrored(const Pitch& pitch);
  static b2Vec2 mirroredPoint(b2Vec2 point);

  /// Readies Box2D for replicas built on several threads at once (it fills a table at its first
  /// contact ever); call before handing replica work to the pool. Once per process.
  static void primeReplicas();

  /// The full-speed launch from `from` towards `aim` (canvas): direction × 1500 / 32 m/s.
  /// False, and `velocity` untouched, when the two points coincide (no direction).
  static bool launchVelocity(b2Vec2 from, b2Vec2 aim, b2Vec2* velocity);
  /// Easy aims at the ball's centre.
  static b2Vec2 aimEasy(const Pitch& pitch);
  /// Normal and Hard aim just beside the ball: above or below it for a disc more beside than
  /// above it, else left of it, moved by `offset` (0..R, canvas units) across the ball.
  static b2Vec2 aimHard(const Pitch& pitch, b2Vec2 from, float offset);
  /// The launches a level tries, in order. Easy: discs 6..9 at the ball. Normal and Hard:
  /// disc 5 with offsets step, 2 step ... up to R, discs 6..9 from offset 0, with R = half
  /// the ball's height plus half the disc's and step = R / 19. A launch aimed at the disc's
  /// own centre has no direction and is left out.
  static std::vector<Candidate> candidates(Level level, const Pitch& pitch);

  /// One trial: reset, launch, up to fifty steps of dt; stops when the ball's centre is past
  /// the right goal line (own goal) or, with lookForScore, past the left one (scored).
  static Outcome runTrial(TrialWorld& world, const Candidate& candidate, float dt, bool lookForScore,
                          const Pitch& pitch);
  /// The kind of a trial that did not score, from the ball's final centre X.
  static Kind sortTrial(float ballX, const Bands& bands, const Pitch& pitch);

  /// `shapes` (the match's loaded shape file) builds the replicas; without it every search
  /// runs in the live world.
  explicit ComputerSearch(const eng::ShapeCache* shapes = nullptr);

  /// Trials on replicas spread over at most this many threads of the pool (1: on the calling
  /// thread alone), or 0: trials one after the other in the live world handed to search().
  void setThreads(int threads);
  int threads() const { return mThreads; }
  /// The threads a match uses: every CPU the process may use (its affinity), at least 1.
  static int defaultThreads();
  /// The pool replica trials run on; by default the process's shared pool. Not owned.
  void setPool(SearchPool* pool) { mPool = pool; }

  /// The whole search of one turn. Trials are made in candidate order; with lookForScore the
  /// first that scores is taken and ends the search; otherwise the last trial of each kind
  /// wins (Easy sorts nothing). Easy without a goal falls back to a random disc (lrand48)
  /// aimed at the ball. With rules.avoid the choice is the one that many places further down
  /// the level's order (see choices()). Expert files its own choice: a goal under score, at a
  /// kick-off under middle, else under the band its ball ends in, far when none. Replica trials
  /// run concurrently but are combined in candidate order, and trials after a scoring one are
  /// dropped or cut short, so the choice is the one the trials give one after the other on
  /// replicas, for any number of threads. The live world, when used, is left on the last
  /// trial's end: the caller puts it back.
  Result search(const Rules& rules, const Pitch& pitch, float dt, TrialWorld* live) const;

  /// One of a level's choices: a launch and the kind it is filed under, or Easy's random fallback.
  struct Choice {
    Candidate launch;
    Kind kind = KindNone;
    bool easyFallback = false;
  };
  /// Easy's, Normal's or Hard's choices in its order of preference, every trial made: the
  /// goals in trial order, then Easy's fallback followed by the expert's choices, or near,
  /// middle and far with the later trial of a kind first. The first is what search() takes; rules.avoid
  /// takes the one that many places down (counted round). Empty when no trial is filed at all
  /// (the screens' slow push).
  std::vector<Choice> choices(const Rules& rules, const Pitch& pitch, float dt, TrialWorld* live) const;

 private:
  std::vector<Outcome> runReplicaTrials(const std::vector<Candidate>& candidates, const Pitch& pitch,
                                        float dt, bool lookForScore, bool stopAtGoal) const;
  /// Every trial's outcome, on replicas or (without them) in the live world.
  bool allOutcomes(const Rules& rules, const std::vector<Candidate>& list, const Pitch& pitch, float dt,
                   TrialWorld* live, std::vector<Outcome>* outcomes) const;
  Result searchAvoiding(const Rules& rules, const Pitch& pitch, float dt, TrialWorld* live) const;
  Result searchExpert(const Rules& rules, const Pitch& pitch, float dt, TrialWorld* live) const;
  /// The choice alone in `result`, under `kind` (far for none or an own goal).
  static void fileChoice(const Candidate& candidate, Kind kind, Result* result);
  /// Writes the disc and launch into the slot of `kind` (score, near, middle, far; others none).
  static void recordKind(const Candidate& candidate, Kind kind, Result* result);
  /// The kind an expert's choice is filed under: score for a goal, else the quick match's band of
  /// the ball's centre X where the launch leaves it.
  static Kind expertKind(bool scores, float ballX, const Pitch& pitch);
  /// Easy's fallback: a random side 2 disc (lrand48) aimed at the ball, filed under near.
  static void easyFallback(const Pitch& pitch, Result* result);
  /// runTrial that gives up as soon as `firstScore` names a trial before `index` or `done`
  /// is set (its outcome will not be read then); *complete tells whether it ran to its end.
  static Outcome runTrialUnlessBeaten(TrialWorld& world, const Candidate& candidate, float dt,
                                      bool lookForScore, const Pitch& pitch,
                                      const std::atomic<int>* firstScore, const std::atomic<bool>* done,
                                      int index, bool* complete);
  struct TrialBatch;
  static void fileTrial(const Rules& rules, const Candidate& candidate, const Outcome& outcome,
                        const Pitch& pitch, Result* result);

  const eng::ShapeCache* mShapes;
  int mThreads;
  SearchPool* mPool = nullptr;  // null: SearchPool::shared()
};
