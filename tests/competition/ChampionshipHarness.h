// Whole championships played in the real game, headless, through its screens: Continue on
// the group or knockout screen, Play on the line-up, the match played to its end with the
// user's side 1 moved by the computer's own search (run on the pitch seen from the other end)
// at a chosen level, the end-of-match dialog's Continue, and the store checked after every
// match and every new stage. Shared by the harness test and its long benchmark run.
#pragma once

#include <string>
#include <vector>

#include "competition/championship/ChampionsDirectScreen.h"
#include "competition/championship/ChampionsLeagueScreen.h"
#include "competition/championship/ChampiosGroupScreen.h"
#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipStore.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/DialogFinishGame.h"
#include "match/MatchProbe.h"
#include "menus/FormationScreen.h"

namespace championshipharness {

constexpr float kContinueX = 960, kContinueY = 75;
constexpr float kPlayX = 600, kPlayY = 60;
constexpr float kEndDialogX = 600, kEndDialogY = 99;
constexpr double kLongestMatch = 900.0;  // s of the virtual clock before a match counts as stuck

inline void runSeconds(double seconds) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) eng::Director::getInstance()->runFrame();
}

inline void tap(float x, float y) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  dispatcher->touchBegan(0, {x, y});
  dispatcher->touchEnded(0, {x, y});
}

template <class T>
T* top() {
  return dynamic_cast<T*>(app::Application::getInstance()->getCurrentScreen());
}

/// The pitch as side 2 would see it from the other end: every point mirrored across the
/// half-way line, the two sides' discs exchanged.
inline ComputerSearch::Pitch mirrored(const ComputerSearch::Pitch& pitch) {
  ComputerSearch::Pitch m = pitch;
  auto flip = [](b2Vec2 p) { return b2Vec2(1200.0f - p.x, p.y); };
  for (int i = 0; i < 5; ++i) {
    m.discs[i] = flip(pitch.discs[i + 5]);
    m.discs[i + 5] = flip(pitch.discs[i]);
  }
  m.ball = flip(pitch.ball);
  return m;
}

/// A slower launch of disc `disc` straight at the ball.
inline b2Vec2 gentleShot(ChampionsLeagueScreen* match, int disc) {
  const b2Vec2 from(probe(match).mPlayers[disc]->getPositionX(), probe(match).mPlayers[disc]->getPositionY());
  const b2Vec2 ball(probe(match).mBall->getPositionX(), probe(match).mBall->getPositionY());
  b2Vec2 force(10.0f, 0.0f);
  if (ComputerSearch::launchVelocity(from, ball, &force)) force *= 0.4f;
  return force;
}

/// Side 1's move by the computer's search at `level`: the search for side 2 on the mirrored
/// pitch, its disc and launch mirrored back. The first recorded kind wins (score, near,
/// middle, far); with none, disc 2 goes straight at the ball. A kick-off that is played again
/// (side 1 fouled its own: the same position, so the same search) is a gentle shot of another
/// disc, or the match would repeat the foul for ever.
inline void playSide1(ChampionsLeagueScreen* match, Level level, int kickOffAgain) {
  if (kickOffAgain > 0) {
    const int disc = (1 + kickOffAgain) % 5;
    match->doMove(probe(match).mPlayerBodies[disc], gentleShot(match, disc));
    return;
  }
  ComputerSearch& search = match->computerSearch();
  if (search.threads() == 0) search.setThreads(1);  // replicas: the live world stays as it is
  const ComputerSearch::Pitch pitch = mirrored(match->pitchFromSprites());
  const ComputerSearch::Result r =
      search.search(ComputerSearch::Rules::quickMatch(level, false), pitch, 1.0f / 60.0f, nullptr);
  const int indices[] = {r.indexScore, r.indexNear, r.indexMiddle, r.indexFar};
  const b2Vec2 forces[] = {r.forceScore, r.forceNear, r.forceMiddle, r.forceFar};
  int disc = -1;
  b2Vec2 force(0.0f, 0.0f);
  for (int k = 0; k < 4 && disc < 0; ++k) {
    if (indices[k] >= 5) {
      disc = indices[k] - 5;
      force = b2Vec2(-forces[k].x, forces[k].y);
    }
  }
  if (disc < 0) {
    disc = 2;
    force = gentleShot(match, disc);
    force *= 2.5f;
  }
  match->doMove(probe(match).mPlayerBodies[disc], force);
}

inline bool side1MayMove(ChampionsLeagueScreen* match) {
  return match->state() == 1 && match->turn() == 0 && match->getTouchListener() != nullptr &&
         app::Application::getInstance()->mDialogs.empty();
}

/// What a harness run saw.
struct Report {
  std::string problem;  ///< "" when every check held
  int matches = 0;
  int stagesReached = 0;  ///< the last stage the user played in
  int finish = 0;         ///< the finish kind the run ended with (0 none yet)
  std::vector<std::string> scores;
};

inline std::string checkedNow(const char* when) {
  const std::string problem = ChampionshipStore::check(ChampionshipStore::read());
  return problem.empty() ? "" : std::string(when) + ": " + problem;
}

/// Plays one match from the group or knockout screen on top to its end-of-match dialog's
/// Continue; checks the store once the matchday is stored and after the result.
inline std::string playOneMatch(Level level, Report& report) {
  const ChampionshipStore::Championship before = ChampionshipStore::read();
  tap(kContinueX, kContinueY);
  runSeconds(0.6);
  if (!top<FormationScreen>()) return "Continue did not open the line-up";
  tap(kPlayX, kPlayY);
  runSeconds(0.6);
  ChampionsLeagueScreen* match = top<ChampionsLeagueScreen>();
  if (!match) return "Play did not start the match";
  match->retain();
  std::string problem = checkedNow("after the matchday was stored");
  if (problem.empty() && ChampionshipStore::read().countMatch != before.countMatch + 1) {
    problem = "the match was not counted";
  }
  int kickOffAgain = 0;  // side 1's kick-offs in a row from the same score
  int lastGoals = -1;
  for (double t = 0; problem.empty() && match->state() != 2 && t < kLongestMatch; t += 1.0 / 60.0) {
    if (side1MayMove(match)) {
      const int goals = match->score1() + match->score2();
      kickOffAgain = probe(match).mIsKickOff && goals == lastGoals ? kickOffAgain + 1 : 0;
      lastGoals = probe(match).mIsKickOff ? goals : -1;
      playSide1(match, level, kickOffAgain);
    }
    eng::Director::getInstance()->runFrame();
  }
  if (problem.empty() && match->state() != 2) {
    problem = "the match did not end: state " + std::to_string(match->state()) + ", turn " +
              std::to_string(match->turn()) + ", controls " + (match->getTouchListener() ? "on" : "off") +
              ", dialogs " + std::to_string(app::Application::getInstance()->mDialogs.size()) + ", score " +
              std::to_string(match->score1()) + "-" + std::to_string(match->score2()) + ", thinking " +
              (match->mIsSimulating ? "yes" : "no") + ", kick-off " + (probe(match).mIsKickOff ? "yes" : "no");
  }
  const int goals1 = match->score1(), goals2 = match->score2();
  const int stage = match->mRound;
  match->release();
  if (!problem.empty()) return problem;
  report.matches += 1;
  report.stagesReached = stage;
  report.scores.push_back(std::to_string(stage) + ":" + std::to_string(goals1) + "-" + std::to_string(goals2));
  runSeconds(2.6);
  problem = checkedNow("after the result was stored");
  if (!problem.empty()) return problem;
  const ChampionshipStore::Championship after = ChampionshipStore::read();
  const int user = after.userIndex();
  if (stage > ChampionshipRules::kGroupStage) {
    const int leg = stage == ChampionshipRules::kFinal ? 1 : after.countMatch;
    const int partner = ChampionshipRules::tiePartner(user, static_cast<int>(after.sides.size()));
    if (ChampionshipRules::legGoals(after.sides[user], leg) != goals1 ||
        ChampionshipRules::legGoals(after.sides[partner], leg) != goals2) {
      return "the stored leg is not the match's score";
    }
  }
  tap(kEndDialogX, kEndDialogY);
  runSeconds(1.0);
  return "";
}

/// Continue on the screen on top when the user has no match left: the next stage (checked to
/// hold the winners of this one), or the end with its finish dialog.
inline std::string decide(Report& report) {
  const ChampionshipStore::Championship before = ChampionshipStore::read();
  tap(kContinueX, kContinueY);
  runSeconds(1.0);
  const ChampionshipStore::Championship after = ChampionshipStore::read();
  const std::string problem = checkedNow("after Continue");
  if (!problem.empty()) return problem;
  if (after.roundTable == before.roundTable + 1) {
    const std::vector<ClubRecord> drawn = before.roundTable == ChampionshipRules::kGroupStage
                                              ? ChampionshipRules::roundOfSixteen(before.sides, before.myId)
                                              : ChampionshipRules::nextStage(before.sides);
    if (drawn.size() != after.sides.size()) return "the new stage has the wrong number of sides";
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].mId != after.sides[i].mId) return "slot " + std::to_string(i + 1) + " of the new stage is wrong";
    }
    if (!top<ChampionsDirectScreen>()) return "the knockout screen did not follow";
    return "";
  }
  if (after.roundTable != ChampionshipRules::kNoChampionship) return "Continue neither moved on nor ended";
  auto& dialogs = app::Application::getInstance()->mDialogs;
  auto* finish = dialogs.empty() ? nullptr : dynamic_cast<DialogFinishGame*>(dialogs.back());
  if (!finish) return "no end-of-competition dialog";
  report.finish = finish->mKind;
  return "";
}

/// Plays the stored championship from its group or knockout screen on top until it ends:
/// every match, every decision, the final. The store is checked all along. A run that goes out
/// ends with the championship cleared; after the final the store still holds the final until
/// Continue on the knockout screen, which is left on top.
inline Report playChampionship(Level level) {
  Report report;
  for (int steps = 0; steps < 40 && report.problem.empty() && report.finish == 0; ++steps) {
    const ChampionshipStore::Championship c = ChampionshipStore::read();
    const bool matchLeft = ChampionshipRules::hasMatchLeft(c.roundTable, c.countMatch, c.finalStarted);
    report.problem = matchLeft ? playOneMatch(level, report) : decide(report);
    if (!report.problem.empty() || report.finish != 0) break;
    // After the final the finish dialog opens over the line-up: close it and go back.
    auto& dialogs = app::Application::getInstance()->mDialogs;
    if (!dialogs.empty()) {
      if (auto* finish = dynamic_cast<DialogFinishGame*>(dialogs.back())) report.finish = finish->mKind;
      app::Application::getInstance()->dismissAllDialogs();
      runSeconds(0.5);
      if (top<FormationScreen>()) {
        eng::Director::getInstance()->getEventDispatcher()->keyPressed(eng::KeyCode::Back);
        eng::Director::getInstance()->getEventDispatcher()->keyReleased(eng::KeyCode::Back);
        runSeconds(0.6);
      }
    }
  }
  if (report.problem.empty() && report.finish == 0) report.problem = "the championship did not end";
  return report;
}

}  // namespace championshipharness
