/*
 * Passes sound requests from the main thread to a worker through a single slot guarded by one
 * mutex, so a newer request replaces one not yet taken. A request reaches the slot directly from
 * post, or through the main thread's pending fields and serve. The worker empties the slot, plays
 * with the lock released and then reports itself idle. The lists of audio ids have no lock of
 * their own and belong to the worker until stop has joined it.
 */
#include "match/MatchSoundWorker.h"

#include <chrono>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "resources/Res.h"

MatchSoundWorker::~MatchSoundWorker() { stop(); }

void MatchSoundWorker::start(bool serveAtFrameEnd) {
  // Assigning to a std::thread that is still joinable would terminate the program.
  if (mThread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
    // Set before the thread exists, or run could find the flag false and end at once.
    mIsSoundRunning = true;
  }
  mServeAtFrameEnd = serveAtFrameEnd;
  mThread = std::thread(&MatchSoundWorker::run, this);
}

void MatchSoundWorker::post(GameSound sound, int pick) {
  if (mServeAtFrameEnd) {
    mPendingSound = sound;
    mPendingPick = pick;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
    mSoundRequest = sound;
    mSoundPick = pick;
  }
  threadConditionSound.notify_all();
}

void MatchSoundWorker::serve() {
  if (mPendingSound == SOUND_NONE) return;
  std::unique_lock<std::mutex> lock(mutexWaitPlaySound);
  if (!mIsSoundRunning) return;
  mSoundRequest = mPendingSound;
  mSoundPick = mPendingPick;
  mPendingSound = SOUND_NONE;
  threadConditionSound.notify_all();
  // The wait releases the lock so the worker can take the request. An empty slot alone does not
  // mean it was played, since run clears the slot first, hence the busy flag.
  const bool served = threadConditionSound.wait_for(lock, std::chrono::seconds(10), [this]() {
    return !mIsSoundRunning || (mSoundRequest == SOUND_NONE && !mSoundWorkerBusy);
  });
  if (!served) eng::log("match: the sound worker did not answer in 10 s");
}

void MatchSoundWorker::stop() {
  {
    // With the flag changed under the lock, the worker cannot test it and then fall asleep past
    // the notify, which would leave join waiting forever.
    std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
    mIsSoundRunning = false;
    mSoundRequest = SOUND_NONE;
  }
  mPendingSound = SOUND_NONE;
  threadConditionSound.notify_all();
  if (mThread.joinable()) mThread.join();
}

bool MatchSoundWorker::isRunning() {
  std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
  return mIsSoundRunning;
}

bool MatchSoundWorker::isIdle() {
  std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
  return mSoundRequest == SOUND_NONE && !mSoundWorkerBusy;
}

void MatchSoundWorker::run() {
  std::unique_lock<std::mutex> lock(mutexWaitPlaySound);
  while (mIsSoundRunning) {
    const int pick = mSoundPick;
    const GameSound request = mSoundRequest;
    // Cleared before playing, so a request posted meanwhile stays in the slot for the next pass.
    mSoundRequest = SOUND_NONE;
    mSoundWorkerBusy = true;
    // The audio player has its own lock; playing outside ours lets the main thread post meanwhile.
    lock.unlock();
    play(request, pick);
    lock.lock();
    mSoundWorkerBusy = false;
    threadConditionSound.notify_all();
    // The condition is tested before sleeping, so a request that arrived during play is taken at
    // once.
    threadConditionSound.wait(lock, [this]() { return mSoundRequest != SOUND_NONE || !mIsSoundRunning; });
  }
}

void MatchSoundWorker::playPlain(Snd::Row row) {
  const int id = eng::Audio::play(Res::getSound(row), false, 1.0f);
  if (id <= 0) return;
  // One-shots that ended are forgotten, so the list stays short on a real device.
  if (mPlayedIds.size() > 64) {
    // The list can reach 65 ids; the next one-shot then prunes it before adding its own.
    std::vector<int> playing;
    for (int old : mPlayedIds) {
      if (eng::Audio::isPlaying(old)) playing.push_back(old);
    }
    mPlayedIds.swap(playing);
  }
  mPlayedIds.push_back(id);
}

void MatchSoundWorker::playCutting(Snd::Row row) {
  stopCommentary();
  // stopCommentary leaves the ids in the list, so they are dropped here.
  mSoundIds.clear();
  const int id = eng::Audio::play(Res::getSound(row), false, 1.0f);
  if (id > 0) mSoundIds.push_back(id);
}

void MatchSoundWorker::play(GameSound request, int pick) {
  const int r = pick;
  switch (request) {
    case SOUND_MUSIC: {
      // The old loop is stopped while its id is still known; otherwise two would play together.
      if (mMusicId > 0) eng::Audio::stop(mMusicId);
      mMusicId = eng::Audio::play(Res::getSound(Snd::BgMusic), true, 1.0f);
      break;
    }
    case SOUND_WHISTLE: playPlain(Snd::Whistle); break;
    case SOUND_GOAL: playCutting(Snd::Goal); break;
    case SOUND_DANGER: playCutting(Snd::Danger); break;
    case SOUND_SHOT: playPlain(Snd::ShotBall); break;
    case SOUND_TOUCH: playPlain(Snd::Touch); break;
    case SOUND_START: playPlain(Snd::StartMatch); break;
    // A pick other than 0 or 1 takes the last sound, here Mentality.
    case SOUND_CROWD: playCutting(r == 0 ? Snd::NotSucces : r == 1 ? Snd::ShotMany : Snd::Mentality); break;
    case SOUND_BOO: playPlain(Snd::Boo); break;
    case SOUND_NEAR_MISS: playCutting(r == 0 ? Snd::NotGoal : r == 1 ? Snd::ShotSleazy2 : Snd::ShotSleazy3); break;
    case SOUND_FOUL: playPlain(Snd::Foul); break;
    case SOUND_OWN_AREA: playCutting(Snd::SwithFalse); break;
    case SOUND_THREAT: playCutting(r == 0 ? Snd::Danger2 : r == 1 ? Snd::NotGoal : Snd::ShotSleazy3); break;
    default: break;
  }
}

void MatchSoundWorker::stopCommentary() {
  for (int id : mSoundIds) eng::Audio::stop(id);
}

void MatchSoundWorker::stopSounds() {
  if (mMusicId > 0) eng::Audio::stop(mMusicId);
  mMusicId = -1;
  stopCommentary();
  mSoundIds.clear();
  for (int id : mPlayedIds) eng::Audio::stop(id);
  mPlayedIds.clear();
}
