// The match for two people on one device: side 1 (left) and side 2 (right) take turns,
// each touching only its own discs. Everything on the pitch is BasePlayScreen's.
#pragma once

#include <vector>

#include "framework/MatchResultScreen.h"
#include "match/BasePlayScreen.h"

class PlayWithPlayerScreen : public BasePlayScreen, public MatchResultScreen {
 public:
  static constexpr int kMatchKind = 2;     // two players, for the end and pause dialogs

  /// Line-ups of discs 0..4 and 5..9 (canvas points) and the two avatar paths ("W/Brazil.jpg").
  /// Auto-released, stored in BasePlayScreen::intance; null if it cannot be made.
  static PlayWithPlayerScreen* create(const std::vector<eng::Vec2>& positions1,
                                      const std::vector<eng::Vec2>& positions2, const std::string& avatar1,
                                      const std::string& avatar2);
  ~PlayWithPlayerScreen() override;

  void onUpdate(float dt) override;
  BaseLayer* onCreateLayer() override;
  void onLayerCreated() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onCreateSequenceMove() override;
  void onFinishGame() override;
  void handleAfterDoMove() override;
  void BeginContact(b2Contact* contact) override;
  void btBackClick() override;
  void doMove(b2Body* body, b2Vec2 force) override;

  /// The end-of-match dialog with match kind 2.
  void showDialogEndGame();
  /// Both sides as the score board shows them.
  Side resultSide(int side) const override;
  /// Back to the team selection the match was started from.
  void continueAfterResult() override;
  /// Every match can show its statistics at its end (worked out from its record).
  bool hasResultStats() const override { return true; }
  void showResultStats() override { showMatchStats(); }
  /// Picks among the discs of the side to move.
  void handlePlayWithPlayer(const eng::Vec2& point);

 protected:
  PlayWithPlayerScreen() = default;  ///< the network match is one too
};
