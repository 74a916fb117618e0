// The audio player on a real mixer, fed by SDL's dummy sound driver (no sound card needed).
// Labels: threaded
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include "engine/Audio.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A mono 16-bit PCM WAV file of a 440 Hz tone.
std::string toneWav(double seconds) {
  // For 0.1 s this gives 4410 samples, so 8820 bytes of sound after a 44-byte header.
  const uint32_t rate = 44100;
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  std::string bytes;
  // WAV numbers are little-endian. Shifting the bytes out one by one gives that order on any host,
  // which copying the integer's memory would not.
  auto put32 = [&bytes](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto put16 = [&bytes](uint16_t v) {
    bytes += static_cast<char>(v & 0xff);
    bytes += static_cast<char>(v >> 8);
  };
  bytes += "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus two bytes a sample.
  put32(36 + samples * 2);
  bytes += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  bytes += "data";
  put32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) {
    // The value passes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined. The peak of 8000 stays well inside the 16-bit range.
    put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
  }
  return bytes;
}

// An 8-bit mono WAV file of silence at `rate` samples a second: long, yet a small file.
std::string silentWav(double seconds, uint32_t rate) {
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  std::string bytes;
  auto put32 = [&bytes](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  bytes += "RIFF";
  put32(36 + samples);
  bytes += "WAVEfmt ";
  put32(16);
  // The explicit length is needed because the bytes include zeros; built from the bare literal,
  // the string would end at the first one and shift the rest of the header.
  bytes += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
  put32(rate);
  put32(rate);
  bytes += std::string("\x01\x00\x08\x00", 4);  // 1 byte a frame, 8 bits
  bytes += "data";
  put32(samples);
  // 8-bit WAV samples are unsigned, so silence is the middle value 0x80, not zero.
  bytes += std::string(samples, '\x80');
  return bytes;
}

// Polls for up to `limit`; the dummy driver consumes sound in real time.
template <typename Condition>
bool becomesTrue(Condition condition, std::chrono::milliseconds limit) {
  // A steady clock keeps the limit right even if the system time is changed during the wait.
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look after the deadline catches a condition that came true during the final sleep,
  // and makes a limit of zero still test once.
  return condition();
}

class DeviceAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
      // The value is copied because a later setenv may invalidate the pointer from getenv. The
      // flag keeps "not set" apart from "set to an empty string", so TearDown can restore either.
      mOldDriver = old;
      mHadDriver = true;
    }
    mAssets.write("sound/short.wav", toneWav(0.1));
    mAssets.write("sound/broken.mp3", "these bytes are no sound at all");
    eng::Files::setAssetsFolder(mAssets.path());
    eng::Files::clearMissingAssetReports();
  }
  void TearDown() override {
    // The player is shut down first, while the folder and driver settings it ran with are still in
    // place. TearDown also runs when a test body skips itself, so a failed opening is cleaned up
    // too.
    eng::Audio::shutdown();
    eng::Files::setAssetsFolder("");
    if (mHadDriver) {
      setenv("SDL_AUDIODRIVER", mOldDriver.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  bool openDummyDevice() {
    // The driver has to be named before init, since SDL reads this variable when it starts audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Keeps what init logs out of the captures that tests start afterwards; it ends when this
    // function returns.
    LogCapture quiet;
    return eng::Audio::init(false);
  }

  TempFolder mAssets;
  std::string mOldDriver;
  bool mHadDriver = false;
};

TEST_F(DeviceAudioTest, OneShotEndsByItselfAndLoopPlaysUntilStopped) {
  if (!openDummyDevice()) {
    GTEST_SKIP() << "SDL's dummy sound driver is not available";
  }
  ASSERT_TRUE(eng::Audio::hasDevice());
  // Both sounds use the same 0.1 s file and differ only in looping, so the one-shot's end also
  // shows that the loop has been running for about its own length.
  int once = eng::Audio::play("sound/short.wav");
  int looped = eng::Audio::play("sound/short.wav", true, 0.5f);
  ASSERT_GT(once, 0);
  ASSERT_GT(looped, once);
  EXPECT_TRUE(eng::Audio::isPlaying(once));
  EXPECT_TRUE(becomesTrue([&] { return !eng::Audio::isPlaying(once); }, std::chrono::seconds(5)))
      << "a 0.1 s one-shot should end";
  EXPECT_TRUE(eng::Audio::isPlaying(looped)) << "a loop outlives its length";
  eng::Audio::stop(looped);
  // Checked without polling: after stop returns, the id must already count as finished.
  EXPECT_FALSE(eng::Audio::isPlaying(looped));
}

TEST_F(DeviceAudioTest, MoreSoundsThanChannelsAllPlayAndStopAllEndsThem) {
  if (!openDummyDevice()) {
    GTEST_SKIP() << "SDL's dummy sound driver is not available";
  }
  std::set<int> ids;
  // SDL_mixer starts with 8 channels, so 40 sounds at once need more to be made available. They
  // loop so that none can end by itself before the checks below.
  for (int i = 0; i < 40; ++i) {
    int id = eng::Audio::play("sound/short.wav", true);
    ASSERT_GT(id, 0) << "sound " << i;
    ids.insert(id);
  }
  // The set drops duplicates, so 40 entries mean that no two live sounds share an id.
  EXPECT_EQ(40u, ids.size());
  for (int id : ids) {
    EXPECT_TRUE(eng::Audio::isPlaying(id)) << "id " << id;
  }
  eng::Audio::pauseAll();
  eng::Audio::resumeAll();
  eng::Audio::stopAll();
  for (int id : ids) {
    EXPECT_FALSE(eng::Audio::isPlaying(id)) << "id " << id;
  }
}

TEST_F(DeviceAudioTest, FinishedIdStaysFinishedWhenItsChannelIsReused) {
  if (!openDummyDevice()) {
    GTEST_SKIP() << "SDL's dummy sound driver is not available";
  }
  // Once the first sound has ended, its channel is free for the second. An id that merely named
  // the channel would now point at the newer sound, so stopping the old one would silence it.
  int first = eng::Audio::play("sound/short.wav");
  ASSERT_TRUE(becomesTrue([&] { return !eng::Audio::isPlaying(first); }, std::chrono::seconds(5)));
  int second = eng::Audio::play("sound/short.wav", true);
  eng::Audio::stop(first);  // must not touch the newer sound
  EXPECT_FALSE(eng::Audio::isPlaying(first));
  EXPECT_TRUE(eng::Audio::isPlaying(second));
}

TEST_F(DeviceAudioTest, UndecodableFileGivesMinusOneAndOneLine) {
  if (!openDummyDevice()) {
    GTEST_SKIP() << "SDL's dummy sound driver is not available";
  }
  LogCapture log;
  // The file is played twice: both calls must fail, yet only the first may log.
  EXPECT_EQ(-1, eng::Audio::play("sound/broken.mp3"));
  EXPECT_EQ(-1, eng::Audio::play("sound/broken.mp3"));
  EXPECT_EQ(1u, log.linesStartingWith("audio: cannot decode sound/broken.mp3").size())
      << log.dump();
  EXPECT_EQ(1u, log.lines().size()) << log.dump();
}

// Decoded whole, a 3-hour silent MP3 of 10 MB once took 3.8 GB.
TEST_F(DeviceAudioTest, ASoundLongerThanTenMinutesIsNotDecoded) {
  if (!openDummyDevice()) {
    GTEST_SKIP() << "SDL's dummy sound driver is not available";
  }
  // At 1000 one-byte samples a second, 601 s take only about 601 kB while passing the 600 s limit
  // by one second. The 3 s file has the same format, so its success shows that length alone causes
  // the refusal.
  mAssets.write("sound/long.wav", silentWav(601, 1000));
  mAssets.write("sound/shorter.wav", silentWav(3, 1000));
  LogCapture log;
  EXPECT_EQ(-1, eng::Audio::play("sound/long.wav"));
  EXPECT_EQ(-1, eng::Audio::play("sound/long.wav"));
  EXPECT_GT(eng::Audio::play("sound/shorter.wav"), 0);
  const std::vector<std::string> expected = {"audio: cannot decode sound/long.wav (it lasts 601 s, more than 600 s)"};
  EXPECT_EQ(expected, log.lines()) << log.dump();
}

TEST_F(DeviceAudioTest, NoDeviceIsLoggedOnceAndThePlayerGoesSilent) {
  // An unknown driver name makes opening fail even on a machine with a sound card. The capture
  // must be running before init, because the one expected line comes from there.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  EXPECT_FALSE(eng::Audio::init(false));
  EXPECT_FALSE(eng::Audio::hasDevice());
  int id = eng::Audio::play("sound/short.wav");
  // Without a device, play still hands out a positive id, unlike the -1 for a file that cannot be
  // decoded.
  EXPECT_GT(id, 0);
  eng::Audio::stopAll();
  // Read after play and stopAll, so the count of one also proves that neither of them logs again.
  auto lines = log.lines();
  ASSERT_EQ(1u, lines.size()) << log.dump();
  EXPECT_NE(std::string::npos, lines[0].find("sounds are off")) << lines[0];
}

// The generated game sounds are MP3; this checks the mixer decodes them once they exist.
TEST_F(DeviceAudioTest, GeneratedMp3AssetDecodes) {
  const std::string assets = BRIMZEL_ASSETS_DIR;
  if (!std::filesystem::is_regular_file(assets + "/sound/touch.mp3")) {
    GTEST_SKIP() << "no generated sound/touch.mp3 in " << assets;
  }
  if (!openDummyDevice()) {
    GTEST_SKIP() << "SDL's dummy sound driver is not available";
  }
  // Replaces the temporary folder chosen in SetUp; TearDown resets it as usual.
  eng::Files::setAssetsFolder(assets);
  LogCapture log;
  int id = eng::Audio::play("sound/touch.mp3");
  EXPECT_GT(id, 0) << log.dump();
}

}  // namespace
