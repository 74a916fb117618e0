// The match screen of a network match: the two-player match, where this device's player moves
// only their own side's discs on their own turn; the other side's launches come from the
// network (NetworkMatch makes them at their frames). It reports the end of each move and can
// give and take the whole state of the pitch.
#pragma once

#include "engine/net/NetMessage.h"
#include "match/PlayWithPlayerScreen.h"

class NetworkPlayScreen : public PlayWithPlayerScreen {
 public:
  /// `localSide`: 0 this device plays side 1 (discs 0..4), 1 side 2. Auto-released; null when
  /// the match cannot be made.
  static NetworkPlayScreen* create(const std::vector<eng::Vec2>& positions1, const std::vector<eng::Vec2>& positions2,
                                   const std::string& avatar1, const std::string& avatar2, int localSide);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  /// Keys and pads, as touches, play only this device's side, and only while it may move.
  bool personPlaysSide(int side) const override;
  void handleAfterDoMove() override;
  /// The other player's launches fall when the lockstep says (an open turn, on its tick),
  /// whatever this device shows: a pause dialog opened here must not refuse them.
  bool takesLaunchesNow() const override { return !isMoveRolling(); }
  /// The guest plays side 2: its career counts the match from there.
  bool playsSide2Here() const override { return mLocalSide == 1; }
  /// Back (the key or the button) opens the pause dialog with its give-up question, as in any
  /// match: its yes leaves the match (NetworkMatch then tells the other player). A match that
  /// is over already (the other player left) is left at once.
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  void btBackClick() override;
  /// The give-up question of a network match.
  static std::string leaveQuestion();

  /// Touches are taken only while NetworkMatch lets this player move.
  void setLocalMayMove(bool may) { mLocalMayMove = may; }
  /// A move has ended since the last call (once per move).
  bool takeMoveEnded();
  /// A hash of where every body is and how it moves now (not of the steps before).
  uint64_t stateHash() const;
  /// Every body and the score, as the host sends them when the hashes differ.
  net::Message captureState(uint32_t turn) const;
  /// Takes the host's state instead of this device's.
  void adoptState(const net::Message& state);
  /// A player left and did not come back: the match stops here, its record says who left.
  void abandonMatch(int side);

 private:
  NetworkPlayScreen() = default;

  int mLocalSide = 0;
  bool mLocalMayMove = false;
  bool mMoveEnded = false;
};
