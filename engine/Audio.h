// The audio player: sound files from the assets played once or looping, each start given an id.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

/// Every function is thread-safe (one lock): the match's sound worker plays and stops sounds
/// from its own thread while the main thread stops, pauses and resumes everything.
///
/// Three modes:
///  - device: init(false) opened the sound device (44100 Hz, stereo, 2048-sample buffer);
///    sounds really play and nothing is logged per call;
///  - headless: init(true); no device is touched and every call is one log line, in this
///    format (tests read these lines, so keep it stable):
///        audio play "sound/whistle.mp3" loop=0 volume=1.00 id=3
///        audio stop id=3
///        audio stopAll
///        audio pauseAll
///        audio resumeAll
///    the name is written as given, loop is 0 or 1, volume is the clamped volume with two
///    decimals; a play that gives -1 writes no "audio play" line; stop is logged for any id;
///  - silent: before init, after shutdown, or when the device could not be opened; like
///    headless but without the per-call lines.
/// In headless and silent mode a sound counts as playing from its start until it is stopped
/// by id or by stopAll, looping or not: nothing is decoded, so a one-shot has no length, and
/// a fixed rule keeps scripted runs deterministic.
class Audio {
 public:
  /// The longest sound decoded and the largest sound file read (device mode): a sound that
  /// lasts longer, by what its file says, is not decoded ("audio: cannot decode NAME (it lasts
  /// 10800 s, more than 600 s)") and plays as silence.
  static constexpr double kMaxSoundSeconds = 600.0;
  static constexpr size_t kMaxSoundBytes = 32 * 1024 * 1024;

  /// Opens the player in headless or device mode (see above). Returns false when the device
  /// was asked for and could not be opened; that is logged once and the player goes silent.
  /// Calling init again first shuts the previous mode down.
  static bool init(bool headless);

  /// Stops everything, frees the decoded sounds and closes the device. Ids keep increasing
  /// across init/shutdown, so a stale id can never stop a newer sound.
  static void shutdown();

  /// Starts an asset (e.g. "sound/touch.mp3") once or looping at volume 0..1 (clamped).
  /// Returns the sound's id (> 0, increasing over the run), or -1 when nothing starts:
  /// an empty name (silently), a missing file (logs "missing asset: NAME" once per name),
  /// a file that cannot be decoded or no free channel (each logged).
  static int play(const std::string& assetName, bool loop = false, float volume = 1.0f);

  /// Stops one sound; an unknown or finished id does nothing.
  static void stop(int id);

  static void stopAll();

  /// Pauses every sound that is playing; a paused sound still counts as playing. Sounds
  /// started while paused play normally.
  static void pauseAll();
  static void resumeAll();

  /// True from play until the sound is stopped, or (device mode) until a one-shot ends.
  static bool isPlaying(int id);

  /// True when sounds really reach a device.
  static bool hasDevice();

  /// Master gains 0..1 (clamped) for the two kinds of sound: looping ones (a game's music) and
  /// one-shots (its effects and voices). A sound plays at its own volume times its kind's gain;
  /// a change applies at once to the sounds already playing. Both start at 1 and survive
  /// init/shutdown. Headless, a change is one line: `audio gains loop=0.50 once=1.00`.
  static void setGains(float loopGain, float onceGain);
  static float loopGain();
  static float onceGain();
};

}  // namespace eng
