// How long the computer's Hard (or another level's) search takes on the CPUs this process may
// use, and what the frames that contain a search cost in a headless Hard match. Self-contained
// (no benchmark library), so that bench/search_speed.sh can build the same program on an older
// checkout and run both side by side under the same taskset.
//   build/<you>/bench/bench_search_speed search POSITIONS_FILE [repetitions] [level]
//     every position searched `repetitions` times (default 5) as the quick match searches
//     (Hard unless `level` is easy, normal or expert; replicas on the match's own thread count),
//     then once more on one thread for the parallel limit (one thread's time / CPUs). Prints one
//     line of key=value, times in ms, and a hash of every choice made, which must agree between
//     builds and thread counts.
//   build/<you>/bench/bench_search_speed frames [matches]
//     whole Hard matches (default 4) on the 60 frames a second virtual clock with a full-size
//     picture drawn every frame; side 1 shoots a random disc in a random direction 1 s after
//     its turn comes. Every frame is timed; the frames in which the computer searched are
//     reported apart.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/computer/HeadlessMatch.h"
#include "engine/Random.h"
#include "match/MatchProbe.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, rank > 0 ? rank - 1 : 0)];
}

int usableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
}

/// Lines of 22 numbers: discs 0..9 (x y each), then the ball; '#' starts a comment.
std::vector<ComputerSearch::Pitch> readPositions(const char* path) {
  std::vector<ComputerSearch::Pitch> pitches;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line.substr(0, line.find('#')));
    float v[22];
    int n = 0;
    while (n < 22 && fields >> v[n]) ++n;
    if (n < 22) continue;
    ComputerSearch::Pitch pitch;
    for (int i = 0; i < 10; ++i) pitch.discs[i] = b2Vec2(v[2 * i], v[2 * i + 1]);
    pitch.ball = b2Vec2(v[20], v[21]);
    pitches.push_back(pitch);
  }
  return pitches;
}

void foldChoice(uint64_t* hash, const ComputerSearch::Result& r) {
  const float values[] = {static_cast<float>(r.indexScore), static_cast<float>(r.indexNear),
                          static_cast<float>(r.indexMiddle), static_cast<float>(r.indexFar),
                          static_cast<float>(r.indexOwnGoal), r.forceScore.x, r.forceScore.y, r.forceNear.x,
                          r.forceNear.y, r.forceMiddle.x, r.forceMiddle.y, r.forceFar.x, r.forceFar.y};
  for (float f : values) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    *hash = (*hash ^ bits) * 1099511628211ull;
  }
}

/// The level named (easy, normal, hard, expert; by number, so an older build without the
/// expert still compiles this program), or -1.
int levelNamed(const char* name) {
  const char* const names[] = {"easy", "normal", "hard", "expert"};
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(name, names[i]) == 0) return i;
  }
  return -1;
}

int searchMode(const char* path, int repetitions, Level level) {
  std::vector<ComputerSearch::Pitch> pitches = readPositions(path);
  for (const auto& s : scenarios::typical()) pitches.push_back(s.pitch);
  if (pitches.size() <= scenarios::typical().size()) {
    std::fprintf(stderr, "no positions in %s\n", path);
    return 1;
  }
  headless::Engine engine(0);
  PlayWithComScreen* match = engine.ready() ? engine.startMatch(Hard) : nullptr;
  if (!match) {
    std::fprintf(stderr, "the quick match did not start\n");
    return 1;
  }
  ComputerSearch& search = match->computerSearch();
  const int threads = search.threads();
  const ComputerSearch::Rules rules = ComputerSearch::Rules::quickMatch(level, false);
  auto timeOne = [&](const ComputerSearch::Pitch& pitch, ComputerSearch::Result* result) {
    headless::placePitch(match, pitch);
    srand48(1);
    const auto start = Clock::now();
    *result = search.search(rules, pitch, match->mDeltaTime, match);
    return msSince(start);
  };
  ComputerSearch::Result result;
  for (size_t p = 0; p < pitches.size(); p += 7) timeOne(pitches[p], &result);  // warm up
  std::vector<double> ms;
  uint64_t choices = 14695981039346656037ull;
  for (int r = 0; r < repetitions; ++r) {
    for (const auto& pitch : pitches) {
      ms.push_back(timeOne(pitch, &result));
      if (r == 0) foldChoice(&choices, result);
    }
  }
  search.setThreads(1);
  std::vector<double> single;
  uint64_t singleChoices = 14695981039346656037ull;
  for (const auto& pitch : pitches) {
    single.push_back(timeOne(pitch, &result));
    foldChoice(&singleChoices, result);
  }
  search.setThreads(threads);
  const int cpus = usableCpus();
  std::printf("search level=%d cpus=%d threads=%d positions=%zu repetitions=%d median=%.3f p99=%.3f max=%.3f "
              "one_thread_median=%.3f one_thread_p99=%.3f limit_median=%.3f limit_p99=%.3f choices=%016llx "
              "one_thread_same=%d\n",
              static_cast<int>(level), cpus, threads, pitches.size(), repetitions, percentile(ms, 0.5), percentile(ms, 0.99),
              percentile(ms, 1.0), percentile(single, 0.5), percentile(single, 0.99), percentile(single, 0.5) / cpus,
              percentile(single, 0.99) / cpus, static_cast<unsigned long long>(choices), choices == singleChoices);
  headless::placePitch(match, scenarios::kickOff());
  engine.endMatch();
  return 0;
}

int framesMode(int matches) {
  headless::Engine engine(1200);
  if (!engine.ready()) return 1;
  std::vector<double> all, withSearch;
  for (int m = 0; m < matches; ++m) {
    const uint32_t seed = 7000u + static_cast<uint32_t>(m);
    srand48(seed);
    eng::Random::seed(seed);
    std::mt19937 rng(seed);
    PlayWithComScreen* match = engine.startMatch(Hard);
    if (!match) return 1;
    int waited = 0, moves = 0;
    bool thinking = false;
    while (match->state() == 1 && moves < 60) {
      const bool sideOneToMove = match->turn() == 0 && match->getTouchListener() != nullptr;
      waited = sideOneToMove ? waited + 1 : 0;
      if (waited > 60) {
        waited = 0;
        moves += 1;
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), power(0.4f, 1.0f);
        const float a = angle(rng), speed = ComputerSearch::kLaunchSpeed * power(rng);
        match->doMove(probe(match).mPlayerBodies[rng() % 5], b2Vec2(speed * std::cos(a), speed * std::sin(a)));
      }
      const auto start = Clock::now();
      engine.runFrames(1);
      const double ms = msSince(start);
      all.push_back(ms);
      const bool nowThinking = match->mIsSimulating && match->turn() == 1;
      if (nowThinking && !thinking) {
        withSearch.push_back(ms);
        moves += 1;
      }
      thinking = nowThinking;
    }
    engine.endMatch();
  }
  const long over = std::count_if(withSearch.begin(), withSearch.end(), [](double ms) { return ms > 1000.0 / 60.0; });
  std::printf("frames cpus=%d frames=%zu median=%.3f p99=%.3f max=%.3f search_frames=%zu search_median=%.3f "
              "search_p99=%.3f search_max=%.3f search_over_16.7=%ld\n",
              usableCpus(), all.size(), percentile(all, 0.5), percentile(all, 0.99), percentile(all, 1.0),
              withSearch.size(), percentile(withSearch, 0.5), percentile(withSearch, 0.99),
              percentile(withSearch, 1.0), over);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "search") == 0) {
    const int level = argc > 4 ? levelNamed(argv[4]) : static_cast<int>(Hard);
    if (level < 0) {
      std::fprintf(stderr, "unknown level %s (easy, normal, hard, expert)\n", argv[4]);
      return 2;
    }
    return searchMode(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 5, static_cast<Level>(level));
  }
  if (argc > 1 && std::strcmp(argv[1], "frames") == 0) {
    return framesMode(argc > 2 ? std::max(1, std::atoi(argv[2])) : 4);
  }
  std::fprintf(stderr, "usage: %s search POSITIONS_FILE [repetitions] [level] | frames [matches]\n", argv[0]);
  return 2;
}
