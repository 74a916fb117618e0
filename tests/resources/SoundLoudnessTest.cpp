// The generated sounds, decoded as the game decodes them, against the loudness each kind of sound
// is made to (tools/README.md): the music loops alike, effects clear above the music, voices
// between, and nothing clipping. The meter is the broadcast one (K-weighted mean square over
// 400 ms windows), written here apart from the generator's so a fault in either shows.
#include "resources/Res.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace {

const std::string kAssetsDir = BRIMZEL_ASSETS_DIR;
constexpr int kRate = 44100;

enum class Kind { Music, Effect, Voice };

struct Target {
  Kind kind;
  const char* name;
  double lufs;
};

// Music and voices are judged by their gated integrated loudness, effects (shorter than one
// window) by their loudest window.
constexpr Target kTargets[] = {{Kind::Music, "music", -23.0}, {Kind::Effect, "effect", -17.0},
                               {Kind::Voice, "voice", -18.0}};
constexpr double kTolerance = 1.0;  // LU; the generator holds 0.5, this decoder may differ a little

Kind kindOf(const std::string& name) {
  for (const char* music : {"sound/bg_music.mp3", "sound/menu_sound.mp3", "sound/finish_cup.mp3", "sound/splash.mp3"}) {
    if (name == music) return Kind::Music;
  }
  for (const char* effect : {"sound/whistle.mp3", "sound/touch.mp3", "sound/boo.mp3", "sound/shot_ball.mp3"}) {
    if (name == effect) return Kind::Effect;
  }
  return Kind::Voice;  // the goal calls, the foul call and the commentary lines
}

const Target& targetOf(Kind kind) {
  for (const Target& t : kTargets) {
    if (t.kind == kind) return t;
  }
  return kTargets[0];
}

/// One second-order section, direct form II transposed.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

/// The K-weighting's high shelf and high-pass at `rate` (bilinear transform of the standard's
/// analogue design; at 48 kHz it gives the published coefficients).
std::vector<Biquad> kWeighting(double rate) {
  const double pi = 3.14159265358979323846;
  double k = std::tan(pi * 1681.974450955533 / rate);
  const double q1 = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q1 + k * k;
  Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
               2.0 * (k * k - 1.0) / a0, (1.0 - k / q1 + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / rate);
  const double q2 = 0.5003270373238773;
  a0 = 1.0 + k / q2 + k * k;
  Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
  return {shelf, highPass};
}

double lufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

struct Measure {
  double integrated = 0;   // LUFS
  double momentaryMax = 0; // LUFS
  double peak = 0;         // dBFS
};

/// Windows of 400 ms every 10 ms; a sound shorter than a window is one window with silence.
Measure measure(const std::vector<double>& samples) {
  std::vector<Biquad> filters = kWeighting(kRate);
  const size_t step = kRate / 100, perWindow = 40, window = step * perWindow;
  std::vector<double> slices;
  double peak = 0;
  for (size_t start = 0; start < samples.size(); start += step) {
    double sum = 0;
    for (size_t i = start; i < std::min(samples.size(), start + step); ++i) {
      peak = std::max(peak, std::abs(samples[i]));
      double y = samples[i];
      for (Biquad& f : filters) y = f.run(y);
      sum += y * y;
    }
    slices.push_back(sum);
  }
  while (slices.size() < perWindow) slices.push_back(0);
  std::vector<double> windows;
  for (size_t i = 0; i + perWindow <= slices.size(); ++i) {
    double sum = 0;
    for (size_t j = i; j < i + perWindow; ++j) sum += slices[j];
    windows.push_back(sum / window);
  }
  Measure m;
  m.momentaryMax = lufs(*std::max_element(windows.begin(), windows.end()));
  m.peak = peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
  auto gatedMean = [&windows](double gate) {
    double sum = 0;
    int n = 0;
    for (double w : windows) {
      if (lufs(w) > gate) sum += w, ++n;
    }
    return n ? sum / n : 0.0;
  };
  const double ungated = lufs(gatedMean(-70.0));
  m.integrated = lufs(gatedMean(std::max(-70.0, ungated - 10.0)));
  return m;
}

/// The sound decoded by the mixer the game plays it with, as mono samples in [-1, 1].
std::vector<double> decode(const std::string& name, std::string* error) {
  Mix_Chunk* chunk = Mix_LoadWAV((kAssetsDir + "/" + name).c_str());
  if (!chunk) {
    *error = Mix_GetError();
    return {};
  }
  const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
  std::vector<double> samples(pcm, pcm + chunk->alen / sizeof(int16_t));
  for (double& s : samples) s /= 32768.0;
  Mix_FreeChunk(chunk);
  return samples;
}

class SoundLoudness : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_Init(MIX_INIT_MP3) == 0 ||
        Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) {
      GTEST_SKIP() << "no dummy audio device to decode with: " << SDL_GetError();
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (rate != kRate || format != AUDIO_S16SYS || channels != 1) {
      GTEST_SKIP() << "the mixer opened " << rate << " Hz, " << channels << " channels, not 44.1 kHz mono";
    }
    mOpen = true;
  }
  void TearDown() override {
    if (mOpen) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool mOpen = false;
};

TEST_F(SoundLoudness, EverySoundMeetsTheTargetOfItsKindWithoutClipping) {
  std::vector<std::string> problems;
  int measured = 0;
  for (const std::string& name : Res::assetFileNames()) {
    if (name.rfind("sound/", 0) != 0) continue;
    std::string error;
    const std::vector<double> samples = decode(name, &error);
    if (samples.empty()) {
      problems.push_back(name + ": cannot decode: " + error);
      continue;
    }
    ++measured;
    const Target& target = targetOf(kindOf(name));
    const Measure m = measure(samples);
    const double level = target.kind == Kind::Effect ? m.momentaryMax : m.integrated;
    char line[200];
    std::snprintf(line, sizeof line, "%-24s %-6s %7.2f LUFS (target %.1f)  peak %6.2f dBFS", name.c_str(),
                  target.name, level, target.lufs, m.peak);
    std::cout << line << "\n";
    if (std::abs(level - target.lufs) > kTolerance) problems.push_back(std::string(line) + ": off its target");
    if (m.peak > -0.1) problems.push_back(std::string(line) + ": clips");
  }
  EXPECT_GT(measured, 0) << "no sounds under " << kAssetsDir;
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

/// Root mean square, in dB under full scale, of `count` samples from `start`.
double rmsDb(const std::vector<double>& samples, size_t start, size_t count) {
  double sum = 0;
  for (size_t i = start; i < start + count && i < samples.size(); ++i) sum += samples[i] * samples[i];
  return 10.0 * std::log10(std::max(1e-12, sum / static_cast<double>(std::max<size_t>(1, count))));
}

// A looping sound runs from its end straight into its start: the last 50 ms as the game decodes
// them are as loud as the first 50 ms (within 3 dB), and neither end has a gap of silence.
TEST_F(SoundLoudness, LoopsRunFromTheirEndIntoTheirStartWithoutAJump) {
  const size_t window = kRate / 20;
  for (const char* name : {"sound/bg_music.mp3", "sound/menu_sound.mp3", "sound/finish_cup.mp3"}) {
    std::string error;
    const std::vector<double> samples = decode(name, &error);
    ASSERT_GT(samples.size(), 4 * window) << name << ": " << error;
    size_t lead = 0, trail = 0;
    while (lead < samples.size() && std::abs(samples[lead]) < 1e-3) ++lead;
    while (trail < samples.size() && std::abs(samples[samples.size() - 1 - trail]) < 1e-3) ++trail;
    const double first = rmsDb(samples, 0, window), last = rmsDb(samples, samples.size() - window, window);
    std::cout << name << ": first 50 ms " << first << " dB, last 50 ms " << last << " dB, " << lead
              << " silent samples at the start, " << trail << " at the end\n";
    EXPECT_NEAR(first, last, 3.0) << name;
    EXPECT_LT(lead, static_cast<size_t>(kRate / 200)) << name << ": a gap of silence at its start";
    EXPECT_LT(trail, static_cast<size_t>(kRate / 200)) << name << ": a gap of silence at its end";
  }
}

}  // namespace
