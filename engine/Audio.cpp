#include "engine/Audio.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {

enum class Mode { Silent, Headless, Device };

constexpr int kSampleRate = 44100;    // Hz
constexpr int kBufferSamples = 2048;  // per channel; about 46 ms of latency
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// Never destroyed: a thread still running while the process exits may still take it.
std::mutex& audioMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
Mode gMode = Mode::Silent;
int gNextId = 1;
// Bumped by every init and shutdown, so a sound decoded outside the lock is not cached into
// a device that has been closed in the meantime.
unsigned gSession = 0;

// Headless and silent mode: the ids started and not yet stopped.
std::set<int> gPlayingIds;

// Device mode. A channel is only ever started by play() under the lock, so the id written on
// a channel stays valid until that channel is reused; "is it still playing" is then simply
// Mix_Playing on the channel. That avoids Mix_ChannelFinished, whose callback runs on the
// audio thread (or inside Mix_HaltChannel, with the lock held by the caller).
std::map<std::string, Mix_Chunk*> gChunks;  // nullptr: the file could not be decoded
std::vector<int> gChannelOwner;             // id playing on each channel, 0 for none
std::unordered_map<int, int> gIdChannel;
// What each channel was asked for, so a change of the gains can set its volume again.
std::vector<float> gChannelVolume;
std::vector<bool> gChannelLoops;

float gLoopGain = 1.0f;
float gOnceGain = 1.0f;

float clampVolume(float volume) {
  if (!(volume > 0.0f)) {
    return 0.0f;  // also catches NaN
  }
  return std::min(volume, 1.0f);
}

void logCall(const char* text) {
  if (gMode == Mode::Headless) {
    logLine(text);
  }
}

void releaseDeviceLocked() {
  Mix_HaltChannel(-1);
  for (auto& entry : gChunks) {
    if (entry.second) {
      Mix_FreeChunk(entry.second);
    }
  }
  gChunks.clear();
  gChannelOwner.clear();
  gIdChannel.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void shutdownLocked() {
  if (gMode == Mode::Device) {
    releaseDeviceLocked();
  }
  gPlayingIds.clear();
  gMode = Mode::Silent;
  ++gSession;
}

bool openDeviceLocked() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no sound device (%s); sounds are off", SDL_GetError());
    return false;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    log("audio: MP3 decoding is not available (%s)", Mix_GetError());
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    log("audio: cannot open the sound device (%s); sounds are off", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int channels = Mix_AllocateChannels(kFirstChannels);
  gChannelOwner.assign(static_cast<size_t>(channels), 0);
  return true;
}

// A sound is decoded whole into memory, and a small file can hold hours of silence: its length
// is read first (the decoders take it from the headers, decoding nothing) and a sound longer
// than kMaxSoundSeconds is refused. The file is read once, bounded, for both.
Mix_Chunk* decodeSound(const std::string& path, std::string& error) {
  std::string bytes, reason;
  if (!Files::readRegularFile(path, Audio::kMaxSoundBytes, bytes, reason)) {
    error = "it " + reason;
    return nullptr;
  }
  const int size = static_cast<int>(bytes.size());
  if (Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), size), 1)) {
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    if (seconds > Audio::kMaxSoundSeconds) {
      char text[96];
      std::snprintf(text, sizeof text, "it lasts %.0f s, more than %.0f s", seconds, Audio::kMaxSoundSeconds);
      error = text;
      return nullptr;
    }
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), size), 1);
  if (!chunk) error = Mix_GetError();
  return chunk;
}

// Decodes without the lock held: a long music file must not keep the main thread's
// stopAll waiting. Returns nullptr (logged once per file) when the file cannot be decoded.
Mix_Chunk* chunkFor(const std::string& name, const std::string& path,
                    std::unique_lock<std::mutex>& lock) {
  auto cached = gChunks.find(name);
  if (cached != gChunks.end()) {
    return cached->second;
  }
  unsigned session = gSession;
  lock.unlock();
  std::string error;
  Mix_Chunk* chunk = decodeSound(path, error);
  lock.lock();
  if (session != gSession || gMode != Mode::Device) {
    if (chunk) {
      Mix_FreeChunk(chunk);
    }
    return nullptr;
  }
  auto inserted = gChunks.emplace(name, chunk);
  if (!inserted.second) {
    // Another thread decoded the same file meanwhile; keep the first.
    if (chunk) {
      Mix_FreeChunk(chunk);
    }
    return inserted.first->second;
  }
  if (!chunk) {
    log("audio: cannot decode %s (%s)", name.c_str(), error.c_str());
  }
  return chunk;
}

int freeChannelLocked() {
  int count = static_cast<int>(gChannelOwner.size());
  for (int channel = 0; channel < count; ++channel) {
    if (!Mix_Playing(channel)) {
      return channel;
    }
  }
  if (count >= kMaxChannels) {
    return -1;
  }
  int grown = Mix_AllocateChannels(std::min(std::max(count * 2, kFirstChannels), kMaxChannels));
  gChannelOwner.resize(static_cast<size_t>(grown), 0);
  return grown > count ? count : -1;
}

void applyVolumeLocked(int channel, float volume, bool loop) {
  const size_t at = static_cast<size_t>(channel);
  if (gChannelVolume.size() <= at) {
    gChannelVolume.resize(at + 1, 1.0f);
    gChannelLoops.resize(at + 1, false);
  }
  gChannelVolume[at] = volume;
  gChannelLoops[at] = loop;
  const float gain = loop ? gLoopGain : gOnceGain;
  Mix_Volume(channel, static_cast<int>(volume * gain * MIX_MAX_VOLUME + 0.5f));
}

int playOnDeviceLocked(const std::string& name, const std::string& path, bool loop,
                       float volume, std::unique_lock<std::mutex>& lock) {
  Mix_Chunk* chunk = chunkFor(name, path, lock);
  if (!chunk) {
    return -1;
  }
  int channel = freeChannelLocked();
  if (channel < 0) {
    log("audio: no free channel for %s", name.c_str());
    return -1;
  }
  // The volume goes on the channel before the start, so the first samples are already right.
  applyVolumeLocked(channel, volume, loop);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log("audio: cannot play %s (%s)", name.c_str(), Mix_GetError());
    return -1;
  }
  int id = gNextId++;
  int& owner = gChannelOwner[static_cast<size_t>(channel)];
  if (owner != 0) {
    gIdChannel.erase(owner);
  }
  owner = id;
  gIdChannel[id] = channel;
  return id;
}

// Channel of a sound that still owns it, or -1.
int ownedChannelLocked(int id) {
  auto found = gIdChannel.find(id);
  if (found == gIdChannel.end()) {
    return -1;
  }
  return gChannelOwner[static_cast<size_t>(found->second)] == id ? found->second : -1;
}

}  // namespace

bool Audio::init(bool headless) {
  std::lock_guard<std::mutex> lock(audioMutex());
  shutdownLocked();
  if (headless) {
    gMode = Mode::Headless;
    return true;
  }
  if (!openDeviceLocked()) {
    return false;
  }
  gMode = Mode::Device;
  return true;
}

void Audio::shutdown() {
  std::lock_guard<std::mutex> lock(audioMutex());
  shutdownLocked();
}

int Audio::play(const std::string& assetName, bool loop, float volume) {
  if (assetName.empty()) {
    return -1;
  }
  std::unique_lock<std::mutex> lock(audioMutex());
  std::string path = Files::fullPathForAsset(assetName);
  if (path.empty()) {
    return -1;  // a rejected name, already logged
  }
  if (!Files::assetExists(assetName)) {
    Files::reportMissingAsset(assetName);
    return -1;
  }
  float clamped = clampVolume(volume);
  if (gMode == Mode::Device) {
    return playOnDeviceLocked(assetName, path, loop, clamped, lock);
  }
  int id = gNextId++;
  gPlayingIds.insert(id);
  if (gMode == Mode::Headless) {
    log("audio play \"%s\" loop=%d volume=%.2f id=%d", assetName.c_str(), loop ? 1 : 0,
        static_cast<double>(clamped), id);
  }
  return id;
}

void Audio::stop(int id) {
  std::lock_guard<std::mutex> lock(audioMutex());
  if (gMode == Mode::Headless) {
    log("audio stop id=%d", id);
  }
  if (gMode != Mode::Device) {
    gPlayingIds.erase(id);
    return;
  }
  int channel = ownedChannelLocked(id);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    gChannelOwner[static_cast<size_t>(channel)] = 0;
  }
  gIdChannel.erase(id);
}

void Audio::stopAll() {
  std::lock_guard<std::mutex> lock(audioMutex());
  logCall("audio stopAll");
  if (gMode == Mode::Device) {
    Mix_HaltChannel(-1);
    std::fill(gChannelOwner.begin(), gChannelOwner.end(), 0);
    gIdChannel.clear();
  }
  gPlayingIds.clear();
}

void Audio::pauseAll() {
  std::lock_guard<std::mutex> lock(audioMutex());
  logCall("audio pauseAll");
  if (gMode == Mode::Device) {
    Mix_Pause(-1);
  }
}

void Audio::resumeAll() {
  std::lock_guard<std::mutex> lock(audioMutex());
  logCall("audio resumeAll");
  if (gMode == Mode::Device) {
    Mix_Resume(-1);
  }
}

bool Audio::isPlaying(int id) {
  std::lock_guard<std::mutex> lock(audioMutex());
  if (gMode != Mode::Device) {
    return gPlayingIds.count(id) != 0;
  }
  int channel = ownedChannelLocked(id);
  return channel >= 0 && Mix_Playing(channel);
}

bool Audio::hasDevice() {
  std::lock_guard<std::mutex> lock(audioMutex());
  return gMode == Mode::Device;
}

void Audio::setGains(float loopGain, float onceGain) {
  std::lock_guard<std::mutex> lock(audioMutex());
  const float loop = clampVolume(loopGain);
  const float once = clampVolume(onceGain);
  if (loop == gLoopGain && once == gOnceGain) {
    return;
  }
  gLoopGain = loop;
  gOnceGain = once;
  if (gMode == Mode::Device) {
    for (size_t channel = 0; channel < gChannelOwner.size() && channel < gChannelVolume.size(); ++channel) {
      if (gChannelOwner[channel] != 0) {
        applyVolumeLocked(static_cast<int>(channel), gChannelVolume[channel], gChannelLoops[channel]);
      }
    }
  }
  if (gMode == Mode::Headless) {
    log("audio gains loop=%.2f once=%.2f", static_cast<double>(loop), static_cast<double>(once));
  }
}

float Audio::loopGain() {
  std::lock_guard<std::mutex> lock(audioMutex());
  return gLoopGain;
}

float Audio::onceGain() {
  std::lock_guard<std::mutex> lock(audioMutex());
  return gOnceGain;
}

}  // namespace eng
