// How strong each level of the computer is: many whole quick matches of the real
// PlayWithComScreen, run in-process headless (no picture drawn, 1/30 s frames, which tick the
// match exactly as 60 frames a second do), with side 1 played by fixed opponents:
//   random   a random side 1 disc shot in a random direction at 40..100 % of full speed;
//   mirror E the computer's own Easy search on the pitch seen from side 1 (x -> 1200 - x);
//   mirror N, mirror H   the same with the Normal and the Hard search.
// Side 1 shoots 1 s after its turn comes, as the computer thinks 1 s after its turn comes.
// Matches over the move limit count as draws. Prints win/draw/loss (the computer's view), the
// points rate (win 1, draw 1/2) with a 95 % interval, and the mean number of moves per match.
// Cells run in parallel processes, each match from its own seeds. The match's sound worker
// draws from the same engine random numbers as the computer's turn draw, so two runs of the
// table differ a little; the margins between levels do not.
//   build/<you>/bench/bench_strength_ladder [matches per cell] [move limit] [processes]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../tests/computer/HeadlessMatch.h"
#include "engine/Random.h"

namespace {

enum Opponent { kRandom, kMirrorEasy, kMirrorNormal, kMirrorHard, kOpponents };
const char* const kOpponentNames[kOpponents] = {"random", "mirror E", "mirror N", "mirror H"};
const Level kMirrorLevel[kOpponents] = {Easy, Easy, Normal, Hard};
// Side 1 waits as long as the computer does before it thinks, so both shoot from a settled pitch.
constexpr int kThinkFrames = 30;  // 1 s of 1/30 s frames
const char* const kLevelNames[3] = {"Easy", "Normal", "Hard"};

b2Vec2 mirrored(b2Vec2 p) { return b2Vec2(1200.0f - p.x, p.y); }

/// The pitch as side 1 would see it if it were the computer: sides swapped and x mirrored.
ComputerSearch::Pitch mirrorPitch(const ComputerSearch::Pitch& real) {
  ComputerSearch::Pitch m = real;
  for (int i = 0; i < 5; ++i) {
    m.discs[i + 5] = mirrored(real.discs[i]);
    m.discs[i] = mirrored(real.discs[i + 5]);
  }
  m.ball = mirrored(real.ball);
  return m;
}

struct Shot {
  int disc;
  b2Vec2 velocity;
};

Shot randomShot(std::mt19937& rng) {
  std::uniform_int_distribution<int> disc(0, 4);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), power(0.4f, 1.0f);
  const float a = angle(rng);
  const float speed = ComputerSearch::kLaunchSpeed * power(rng);
  return {disc(rng), b2Vec2(speed * std::cos(a), speed * std::sin(a))};
}

/// Side 1 playing the computer's own turn, mirrored: kick-off, search, or the slow push.
Shot mirrorShot(PlayWithComScreen* match, const ComputerSearch& search, Level level, std::mt19937& rng) {
  const ComputerSearch::Pitch m = mirrorPitch(match->pitchFromSprites());
  auto back = [](int disc, b2Vec2 v) { return Shot{disc - 5, b2Vec2(-v.x, v.y)}; };
  if (match->mIsKickOff) {
    const int disc = static_cast<int>(rng() % 4) + 6;
    b2Vec2 v(2.0f, 0.0f);
    ComputerSearch::launchVelocity(m.discs[disc],
                                   ComputerSearch::aimHard(m, m.discs[disc], static_cast<float>(rng() % 114)), &v);
    return back(disc, v);
  }
  const bool skip = rng() % 10 < 5;
  const auto r = search.search(ComputerSearch::Rules::quickMatch(level, skip), m, match->mDeltaTime, nullptr);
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

MatchResult playMatch(headless::Engine& engine, Level level, Opponent opponent, int moveLimit, uint32_t seed) {
  srand48(seed);
  eng::Random::seed(seed);
  std::mt19937 rng(seed * 2654435761u);
  MatchResult result;
  PlayWithComScreen* match = engine.startMatch(level);
  if (!match) return result;
  match->computerSearch().setThreads(1);
  ComputerSearch side1Search(&scenarios::shapes());
  side1Search.setThreads(1);
  bool thinking = false;
  int waited = 0;
  while (match->mState == 1 && result.moves < moveLimit) {
    const bool side1ToMove = match->mTurn == 0 && match->getTouchListener() != nullptr;
    waited = side1ToMove ? waited + 1 : 0;
    if (waited > kThinkFrames) {
      waited = 0;
      const Shot shot = opponent == kRandom ? randomShot(rng) : mirrorShot(match, side1Search, kMirrorLevel[opponent], rng);
      match->doMove(match->mPlayerBodies[shot.disc], shot.velocity);
      result.moves += 1;
    }
    engine.runFrames(1);
    if (thinking && !match->mIsSimulating) result.moves += 1;  // the computer has shot
    thinking = match->mIsSimulating;
  }
  result.score1 = match->mScore1;
  result.score2 = match->mScore2;
  result.finished = match->mState == 2;
  engine.endMatch();
  return result;
}

struct Cell {
  int wins = 0, draws = 0, losses = 0;
  long moves = 0;
  int matches() const { return wins + draws + losses; }
};

/// One process: plays its share of every cell's matches and writes "level opponent w d l moves" lines.
void worker(int index, int processes, int perCell, int moveLimit, int out) {
  headless::Engine engine(0, true, 1.0 / 30.0);
  if (!engine.ready()) _exit(1);
  for (int level = 0; level < 3; ++level) {
    for (int opponent = 0; opponent < kOpponents; ++opponent) {
      for (int m = index; m < perCell; m += processes) {
        const uint32_t seed = static_cast<uint32_t>(100000 * (level + 1) + 1000 * opponent + m);
        const MatchResult r = playMatch(engine, static_cast<Level>(level), static_cast<Opponent>(opponent), moveLimit, seed);
        const int won = r.finished && r.score2 > r.score1, lost = r.finished && r.score1 > r.score2;
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%d %d %d %d %d %d\n", level, opponent, won,
                                    !won && !lost, lost, r.moves);
        if (write(out, line, static_cast<size_t>(n)) != n) _exit(1);
      }
    }
  }
  _exit(0);
}

void printTable(const Cell cells[3][kOpponents], int moveLimit) {
  std::printf("\ncomputer (side 2) against each side 1 opponent: wins-draws-losses, points rate [95 %% interval],"
              " mean moves\n(a match over %d moves is a draw)\n\n%-7s", moveLimit, "level");
  for (const char* name : kOpponentNames) std::printf(" | %-34s", name);
  std::printf("\n");
  for (int level = 0; level < 3; ++level) {
    std::printf("%-7s", kLevelNames[level]);
    for (int o = 0; o < kOpponents; ++o) {
      const Cell& c = cells[level][o];
      const double n = std::max(1, c.matches());
      const double p = (c.wins + 0.5 * c.draws) / n;
      const double half = 1.96 * std::sqrt(std::max(p * (1 - p), 0.25 / n) / n);
      std::printf(" | %3d-%3d-%3d %.2f [%.2f,%.2f] %5.1f", c.wins, c.draws, c.losses, p, std::max(0.0, p - half),
                  std::min(1.0, p + half), static_cast<double>(c.moves) / n);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int perCell = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const int moveLimit = argc > 2 ? std::max(2, std::atoi(argv[2])) : 120;
  const int processes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 12;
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
  Cell cells[3][kOpponents];
  FILE* in = fdopen(fds[0], "r");
  int level, opponent, w, d, l, moves, done = 0;
  while (in && std::fscanf(in, "%d %d %d %d %d %d", &level, &opponent, &w, &d, &l, &moves) == 6) {
    if (level < 0 || level > 2 || opponent < 0 || opponent >= kOpponents) continue;
    Cell& c = cells[level][opponent];
    c.wins += w;
    c.draws += d;
    c.losses += l;
    c.moves += moves;
    if (++done % 20 == 0) std::fprintf(stderr, "\r%d of %d matches", done, perCell * 3 * kOpponents);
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
