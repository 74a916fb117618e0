// The match's sound worker: a thread of its own that plays what the match asks for, so the
// main thread only posts a request and goes on. Some sounds are commentary that the next
// commentary cuts off; a few requests pick one of three sounds.
//
// The worker owns its lock, its condition and its thread, and its destructor ends and joins the
// thread: nothing the thread waits on can be destroyed while it waits, not even by exit() in
// the middle of a match (a process-wide condition destroyed under a waiting thread never
// returns, and the process hangs).
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "match/GameSound.h"
#include "resources/ResDefault.h"

class MatchSoundWorker {
 public:
  MatchSoundWorker() = default;
  /// Ends and joins the thread (see stop); the sounds it started keep playing.
  ~MatchSoundWorker();
  MatchSoundWorker(const MatchSoundWorker&) = delete;
  MatchSoundWorker& operator=(const MatchSoundWorker&) = delete;

  /// Starts the thread; it first plays whatever is pending. `serveAtFrameEnd`: requests wait
  /// for serve() instead of waking the thread (the headless clock, where a frame takes
  /// microseconds). Does nothing while a thread runs.
  void start(bool serveAtFrameEnd);
  /// Main thread: posts `sound` with its pick (0..2 among the alternatives), replacing any
  /// request still pending, and wakes the thread unless requests wait for serve().
  void post(GameSound sound, int pick);
  /// Main thread, at the end of a frame when requests wait for it: hands the frame's last
  /// request to the thread and waits (at most 10 s) until it has played it, so what is heard
  /// follows the frames, not the machine's load.
  void serve();
  /// Ends the thread and joins it; a request still pending is dropped and later ones are not
  /// played. Safe to call again, and before start.
  void stop();
  /// Whether a thread is started and not yet joined.
  bool isStarted() const { return mThread.joinable(); }
  /// Whether the thread is meant to run (between start and stop).
  bool isRunning();
  /// Whether nothing is pending and nothing is being played. Taking the lock also makes the
  /// thread's writes visible to the caller.
  bool isIdle();

  /// The worker's loop: plays the pending request, then sleeps until the next one, until stop.
  /// start() runs it on the worker's own thread; nothing else may run it meanwhile.
  void run();
  /// Plays what `request` stands for, `pick` (0..2) choosing among alternatives: the thread's
  /// work, called directly only while no thread runs.
  void play(GameSound request, int pick);
  /// Stops every commentary still in the list (the caller empties it).
  void stopCommentary();
  /// After stop: stops the match's own sounds (the music, the commentary, every one-shot) and
  /// forgets them; sounds others started keep playing.
  void stopSounds();
  /// The audio ids of the commentary started since the last cut (the thread's while it runs).
  const std::vector<int>& commentaryIds() const { return mSoundIds; }

 private:
  /// The tests' fixture puts a request in the slot without waking the worker through it.
  friend class MatchProbe;

  void playPlain(Snd::Row row);
  void playCutting(Snd::Row row);

  std::mutex mutexWaitPlaySound;
  std::condition_variable threadConditionSound;
  GameSound mSoundRequest = SOUND_NONE;  ///< guarded by mutexWaitPlaySound
  int mSoundPick = 0;                    ///< guarded by mutexWaitPlaySound: the pick of mSoundRequest
  bool mIsSoundRunning = false;          ///< guarded by mutexWaitPlaySound
  bool mSoundWorkerBusy = false;         ///< guarded by mutexWaitPlaySound: a request is being played
  std::thread mThread;

  bool mServeAtFrameEnd = false;         ///< main thread: requests wait for serve()
  GameSound mPendingSound = SOUND_NONE;  ///< main thread, with serve(): the frame's last request
  int mPendingPick = 0;                  ///< main thread, with serve(): its pick

  int mMusicId = -1;             ///< the thread: the looping background
  std::vector<int> mPlayedIds;   ///< the thread: every other one-shot it started
  std::vector<int> mSoundIds;    ///< the thread: commentary that the next commentary cuts
};
