// How strong each level of the computer is: many whole quick matches of the real
// PlayWithComScreen, run in-process headless (no picture drawn, 1/30 s frames, which tick the
// match exactly as 60 frames a second do). Each side is played by one of
//   random   a random disc of the side shot in a random direction at 40..100 % of full speed;
//   Easy, Normal, Hard, Expert   the computer at that level: on side 2 the screen's own
//            computer, on side 1 the same search on the pitch seen from side 1 (x -> 1200 - x),
//            with the same rule for a position that keeps coming back.
// Both sides play their turns the way the computer does: 1 s after the turn comes the pitch
// stands still and every body is put at rest where it is drawn, the shot is chosen, shown
// for 1 s and made. On side 2 the random player takes the computer's turn with its choice
// replaced by a random shot, so its kick-off is the computer's (a full-speed shot near the
// ball); on side 1 every random shot is random.
// Every pairing is played with each side on each side of the pitch, since the sides are not
// equal (side 1 kicks off first; Box2D names the bodies of a contact in creation order). The
// table gives, for each level and opponent, the level's results as side 2 and as side 1 and
// the points rate over both. Matches over the move limit count as draws. Cells run in parallel
// processes, each match from its own seeds. PLAYERS (e.g. hard,expert) plays only the pairings
// among them (random, easy, normal, hard, expert; default all).
//   build/<you>/bench/bench_strength_ladder [matches per cell] [move limit] [processes] [PLAYERS]
//   build/<you>/bench/bench_strength_ladder --record FILE [positions]
// --record plays seeded matches in one process and writes the positions the computer searched
// from (no kick-offs) to FILE, the data file of the search's tests and benchmark.
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../tests/computer/HeadlessMatch.h"
#include "engine/Random.h"
#include "match/MatchProbe.h"

namespace {

enum Player { kRandom, kEasy, kNormal, kHard, kExpert, kPlayers };
const char* const kPlayerNames[kPlayers] = {"random", "Easy", "Normal", "Hard", "Expert"};
Level levelOf(Player p) { return p == kRandom ? Easy : static_cast<Level>(p - kEasy); }

constexpr int kThinkFrames = 30;  // 1 s of 1/30 s frames before a side chooses, as the computer waits
constexpr int kAimFrames = 30;    // 1 s the choice is shown before the shot, as the computer shows it


struct Shot {
  int disc;
  b2Vec2 velocity;
};

/// A random disc of the side whose first disc is `first`, random direction and power.
Shot randomShot(std::mt19937& rng, int first) {
  std::uniform_int_distribution<int> disc(first, first + 4);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), power(0.4f, 1.0f);
  const float a = angle(rng);
  const float speed = ComputerSearch::kLaunchSpeed * power(rng);
  return {disc(rng), b2Vec2(speed * std::cos(a), speed * std::sin(a))};
}

/// Side 1 playing the computer's own turn, mirrored: kick-off, search, or the slow push.
Shot mirrorShot(PlayWithComScreen* match, const ComputerSearch& search, Level level, std::mt19937& rng) {
  const ComputerSearch::Pitch real = match->pitchFromSprites();
  const ComputerSearch::Pitch m = ComputerSearch::mirrored(real);
  auto back = [](int disc, b2Vec2 v) { return Shot{disc - 5, b2Vec2(-v.x, v.y)}; };
  if (probe(match).mIsKickOff && !PlayWithComScreen::searchesKickOff(level)) {
    const int disc = static_cast<int>(rng() % 4) + 6;
    b2Vec2 v(2.0f, 0.0f);
    ComputerSearch::launchVelocity(m.discs[disc],
                                   ComputerSearch::aimHard(m, m.discs[disc], static_cast<float>(rng() % 114)), &v);
    return back(disc, v);
  }
  const bool skip = rng() % 10 < 5;
  ComputerSearch::Rules rules = ComputerSearch::Rules::quickMatch(level, skip);
  rules.kickOff = probe(match).mIsKickOff;
  if (!rules.kickOff) rules.avoid = match->positionHistory().avoidOnVisit(1, real);
  const auto r = search.search(rules, m, match->mDeltaTime, nullptr);
  const int discs[] = {r.indexScore, r.indexNear, r.indexMiddle, r.indexFar};
  const b2Vec2 forces[] = {r.forceScore, r.forceNear, r.forceMiddle, r.forceFar};
  for (int k = 0; k < 4; ++k) {
    if (discs[k] > 0) return back(discs[k], forces[k]);
  }
  return back(static_cast<int>(rng() % 5) + 5, b2Vec2(-2.0f, 0.0f));
}

struct MatchResult {
  int score1 = 0, score2 = 0;
  int moves = 0;
  bool finished = false;
};

/// Side 1's turn, played the way the computer plays its own: wait, stand still and choose, show, shoot.
class SideOneTurn {
 public:
  SideOneTurn(Player player, std::mt19937& rng) : mPlayer(player), mRng(rng), mSearch(&scenarios::shapes()) {
    mSearch.setThreads(1);  // the processes already fill the machine
  }

  /// One frame's worth; true when side 1 has just shot.
  bool frame(PlayWithComScreen* match) {
    const bool toMove = match->turn() == 0 && match->getTouchListener() != nullptr;
    if (mAiming) {
      if (++mFrames <= kAimFrames) return false;
      mAiming = false;
      mFrames = 0;
      match->mIsSimulating = false;
      match->doMove(probe(match).mPlayerBodies[mShot.disc], mShot.velocity);
      return true;
    }
    mFrames = toMove ? mFrames + 1 : 0;
    if (mFrames <= kThinkFrames) return false;
    mFrames = 0;
    mAiming = true;
    match->mIsSimulating = true;  // the pitch stands still as it does for the computer
    match->resetPosForBodyAfterSimmulate();
    mShot = mPlayer == kRandom ? randomShot(mRng, 0) : mirrorShot(match, mSearch, levelOf(mPlayer), mRng);
    return false;
  }

 private:
  Player mPlayer;
  std::mt19937& mRng;
  ComputerSearch mSearch;
  bool mAiming = false;
  int mFrames = 0;
  Shot mShot{0, b2Vec2(0.0f, 0.0f)};
};

/// One whole match; `record`, when given, receives every position the computer searched from.
MatchResult playMatch(headless::Engine& engine, Player side1, Player side2, int moveLimit, uint32_t seed,
                      std::vector<ComputerSearch::Pitch>* record = nullptr) {
  srand48(seed);
  eng::Random::seed(seed);
  std::mt19937 rng(seed * 2654435761u);
  MatchResult result;
  PlayWithComScreen* match = engine.startMatch(levelOf(side2));
  if (!match) return result;
  match->computerSearch().setThreads(1);
  SideOneTurn sideOne(side1, rng);
  bool computerThinking = false;
  while (match->state() == 1 && result.moves < moveLimit) {
    if (sideOne.frame(match)) result.moves += 1;
    engine.runFrames(1);
    const bool thinking = match->mIsSimulating && match->turn() == 1;
    if (thinking && !computerThinking && !probe(match).mIsKickOff) {
      // The search has just run on the pitch shown; the shot comes 1 s later.
      if (record) record->push_back(match->pitchFromSprites());
      if (side2 == kRandom) {
        const Shot shot = randomShot(rng, 5);
        match->mIndexScore = match->mIndexMiddle = match->mIndexFar = 0;
        match->mIndexNear = shot.disc;
        match->mForceNear = shot.velocity;
      }
    }
    if (computerThinking && !thinking) result.moves += 1;  // the computer has shot
    computerThinking = thinking;
  }
  result.score1 = match->score1();
  result.score2 = match->score2();
  result.finished = match->state() == 2;
  engine.endMatch();
  return result;
}

struct Cell {
  int wins = 0, draws = 0, losses = 0;  // side 2's view
  long moves = 0;
  int matches() const { return wins + draws + losses; }
};

/// The players of this run's pairings (the PLAYERS argument; all by default).
bool gPlays[kPlayers] = {true, true, true, true, true};

/// The pairings played: every side 1 player against every side 2 player but random against random.
bool played(int side1, int side2) { return (side1 != kRandom || side2 != kRandom) && gPlays[side1] && gPlays[side2]; }

/// Reads PLAYERS ("hard,expert"): false for a name that is not a player.
bool choosePlayers(const char* list) {
  for (bool& plays : gPlays) plays = false;
  std::string rest = list;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string name = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    bool known = false;
    for (int p = 0; p < kPlayers; ++p) {
      if (strcasecmp(name.c_str(), kPlayerNames[p]) != 0) continue;
      gPlays[p] = true;
      known = true;
    }
    if (!known) return false;
  }
  return true;
}

/// One process: plays its share of every cell's matches and writes "side1 side2 w d l moves" lines.
void worker(int index, int processes, int perCell, int moveLimit, int out) {
  headless::Engine engine(0, true, 1.0 / 30.0);
  if (!engine.ready()) _exit(1);
  for (int side2 = 0; side2 < kPlayers; ++side2) {
    for (int side1 = 0; side1 < kPlayers; ++side1) {
      if (!played(side1, side2)) continue;
      for (int m = index; m < perCell; m += processes) {
        const uint32_t seed = static_cast<uint32_t>(100000 * (side2 + 1) + 1000 * side1 + m);
        const MatchResult r =
            playMatch(engine, static_cast<Player>(side1), static_cast<Player>(side2), moveLimit, seed);
        const int won = r.finished && r.score2 > r.score1, lost = r.finished && r.score1 > r.score2;
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%d %d %d %d %d %d\n", side1, side2, won, !won && !lost,
                                    lost, r.moves);
        if (write(out, line, static_cast<size_t>(n)) != n) _exit(1);
      }
    }
  }
  _exit(0);
}

struct Rate {
  double p = 0, low = 0, high = 0;
};

/// Points rate (win 1, draw 1/2) of w-d-l with a 95 % interval.
Rate rateOf(int wins, int draws, int losses) {
  const double n = std::max(1, wins + draws + losses);
  Rate r;
  r.p = (wins + 0.5 * draws) / n;
  const double half = 1.96 * std::sqrt(std::max(r.p * (1 - r.p), 0.25 / n) / n);
  r.low = std::max(0.0, r.p - half);
  r.high = std::min(1.0, r.p + half);
  return r;
}

std::string describe(int wins, int draws, int losses, long moves) {
  const Rate r = rateOf(wins, draws, losses);
  char text[96];
  std::snprintf(text, sizeof text, "%3d-%3d-%3d %.2f [%.2f,%.2f] %5.1f", wins, draws, losses, r.p, r.low, r.high,
                static_cast<double>(moves) / std::max(1, wins + draws + losses));
  return text;
}

void printTable(const Cell cells[kPlayers][kPlayers], int moveLimit) {
  std::printf("\neach level against each opponent, from both sides of the pitch: wins-draws-losses of the level,\n"
              "points rate [95 %% interval], mean moves; a match over %d moves is a draw\n\n", moveLimit);
  std::printf("%-7s %-9s | %-36s | %-36s | %s\n", "level", "opponent", "level as side 2 (the screen's computer)",
              "level as side 1 (mirrored search)", "both sides");
  for (int level = kEasy; level < kPlayers; ++level) {
    for (int opponent = 0; opponent < kPlayers; ++opponent) {
      if (!played(opponent, level)) continue;
      const Cell& asSide2 = cells[opponent][level];  // [side 1][side 2]
      const Cell& asSide1 = cells[level][opponent];
      // As side 1 the level's wins are side 2's losses.
      const Rate both = rateOf(asSide2.wins + asSide1.losses, asSide2.draws + asSide1.draws,
                               asSide2.losses + asSide1.wins);
      std::printf("%-7s %-9s | %s | %s | %.2f [%.2f,%.2f]\n", kPlayerNames[level], kPlayerNames[opponent],
                  describe(asSide2.wins, asSide2.draws, asSide2.losses, asSide2.moves).c_str(),
                  describe(asSide1.losses, asSide1.draws, asSide1.wins, asSide1.moves).c_str(), both.p, both.low,
                  both.high);
    }
  }
  std::printf("\n(level against itself: both columns are the same matches; side 2's rate is the side's advantage)\n");
}

int ladder(int perCell, int moveLimit, int processes) {
  std::printf("%d matches per cell, move limit %d, %d processes\n", perCell, moveLimit, processes);
  std::fflush(stdout);
  int fds[2];
  if (pipe(fds) != 0) return 1;
  std::vector<pid_t> children;
  for (int i = 0; i < processes; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      worker(i, processes, perCell, moveLimit, fds[1]);
    }
    if (pid > 0) children.push_back(pid);
  }
  close(fds[1]);
  Cell cells[kPlayers][kPlayers];
  FILE* in = fdopen(fds[0], "r");
  int side1, side2, w, d, l, moves, done = 0;
  int total = 0;
  for (int a = 0; a < kPlayers; ++a) {
    for (int b = 0; b < kPlayers; ++b) total += played(a, b) ? perCell : 0;
  }
  while (in && std::fscanf(in, "%d %d %d %d %d %d", &side1, &side2, &w, &d, &l, &moves) == 6) {
    if (side1 < 0 || side1 >= kPlayers || side2 < 0 || side2 >= kPlayers) continue;
    Cell& c = cells[side1][side2];
    c.wins += w;
    c.draws += d;
    c.losses += l;
    c.moves += moves;
    if (++done % 20 == 0) std::fprintf(stderr, "\r%d of %d matches", done, total);
  }
  std::fprintf(stderr, "\n");
  int failed = 0;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  printTable(cells, moveLimit);
  if (failed > 0) std::printf("\n%d worker processes failed\n", failed);
  return failed > 0 ? 1 : 0;
}

/// Seeded matches, the pairings in turn, until `wanted` positions are recorded; written to `path`.
int record(const char* path, int wanted) {
  headless::Engine engine(0, true, 1.0 / 30.0);
  if (!engine.ready()) return 1;
  std::vector<ComputerSearch::Pitch> positions;
  int matches = 0;
  for (uint32_t seed = 1; static_cast<int>(positions.size()) < wanted && seed < 10000; ++seed) {
    const Player side2 = static_cast<Player>(kEasy + seed % 3);
    const Player side1 = static_cast<Player>(seed / 3 % kExpert);  // the players the data file was made with
    playMatch(engine, side1, side2, 120, 900000 + seed, &positions);
    matches += 1;
  }
  positions.resize(std::min(positions.size(), static_cast<size_t>(wanted)));
  FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  std::fprintf(out,
               "# Positions the computer searched from (side 2 to move, not a kick-off) in %d seeded quick\n"
               "# matches of every level against every side 1 player, written by bench_strength_ladder --record.\n"
               "# Canvas units: discs 0..9 (x y each), then the ball (x y).\n",
               matches);
  for (const auto& p : positions) std::fprintf(out, "%s\n", scenarios::positionLine(p).c_str());
  std::fclose(out);
  std::printf("%zu positions from %d matches written to %s\n", positions.size(), matches, path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--record") == 0) {
    return record(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 300);
  }
  const int perCell = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const int moveLimit = argc > 2 ? std::max(2, std::atoi(argv[2])) : 120;
  const int processes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
  if (argc > 4 && !choosePlayers(argv[4])) {
    std::fprintf(stderr, "PLAYERS is a list of random, easy, normal, hard, expert, not %s\n", argv[4]);
    return 2;
  }
  return ladder(perCell, moveLimit, processes);
}
