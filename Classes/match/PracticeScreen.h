// The practice pitch, from the main menu: one side alone on the pitch with the ball, no
// opponent and no other side's turn. Every shot can be taken back (Undo, or U, or a pad's Y):
// the pitch goes back to the state recorded at the shot, every body bit for bit, and the shot
// can be tried again; Reset (Home, or a pad's X) puts the line-up back. A goal counts on the
// left of the board, the ball over the side's own line on the right; the line-up comes back
// after either. A practice keeps no match record.
#pragma once

#include <string>
#include <vector>

#include "match/BasePlayScreen.h"

namespace eng {
class KeyListener;
class Menu;
class MenuItemImage;
class PadListener;
}  // namespace eng

class PracticeScreen : public BasePlayScreen {
 public:
  /// Shots that can be taken back, the oldest forgotten first.
  static constexpr size_t kUndoDepth = 100;
  // The two buttons, pictures with words in both languages.
  static constexpr const char* kUndoPicture = "bt_undo.png";
  static constexpr const char* kUndoPressedPicture = "bt_undo_click.png";
  static constexpr const char* kResetPicture = "bt_reset.png";
  static constexpr const char* kResetPressedPicture = "bt_reset_click.png";

  /// One body as it was at a shot: everything that makes where it goes next.
  struct BodyState {
    b2Vec2 position{0, 0};  ///< m
    float angle = 0.0f;
    b2Vec2 velocity{0, 0};
    float spin = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool awake = true;
  };
  /// The pitch as it was at a shot: side 1's five discs, the ball, and the rules' counters.
  struct Shot {
    BodyState discs[MatchPitch::kDiscsPerSide];
    BodyState ball;
    int goals = 0;
    int ownGoals = 0;
    int countMove = 1;
    int ballDamping = 1;
    int playerDamping = 1;
    bool dangerPlayed = false;
  };

  /// Side 1's line-up (five canvas points) and avatar path ("W/Brazil.jpg"). Auto-released,
  /// stored in BasePlayScreen::intance; null if it cannot be made.
  static PracticeScreen* create(const std::vector<eng::Vec2>& lineUp, const std::string& avatar);
  ~PracticeScreen() override;

  void onUpdate(float dt) override;
  /// The pitch without side 2, its own world built again as new, and the two buttons.
  BaseLayer* onCreateLayer() override;
  void onLayerCreated() override;
  void onDestroyLayer() override;
  /// The practice's buttons stay on while a shot rolls (a shot can be taken back at once);
  /// the rest is the match's.
  void disableControl() override;
  void enableControl() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  /// Side 1 is the only side.
  bool personPlaysSide(int side) const override { return side == 0; }
  void onCreateSequenceMove() override;
  /// The end of a shot: a goal puts the line-up back; side 1 shoots again.
  void handleAfterDoMove() override;
  void BeginContact(b2Contact* contact) override;
  /// Back leaves the practice at once: there is nothing to lose.
  void btBackClick() override;
  /// Records the pitch for Undo, then launches.
  void doMove(b2Body* body, b2Vec2 force) override;

  /// Takes the last shot back (also while it rolls). False when there is none.
  bool btUndoClick();
  /// Puts the line-up back, the ball on its spot, the score at 0 : 0; forgets the shots.
  void btResetClick();
  /// Shots that can be taken back now.
  size_t undoDepth() const { return mShots.size(); }
  /// The pitch now, as a shot would record it.
  Shot currentShot() const;

 private:
  PracticeScreen() = default;
  /// The pitch put back to `shot`: a new world with every body exactly as recorded.
  void restore(const Shot& shot);
  /// Whatever is under way stops: the move's timer, the instant replay, the banners.
  void stopMove();
  /// Side 1 to shoot again, with the controls.
  void readyForShot();
  void buildButtons(BaseLayer* layer);
  void listenForUndo();
  void stopListening();

  std::vector<Shot> mShots;
  eng::Menu* mButtons = nullptr;
  eng::KeyListener* mUndoKeys = nullptr;  ///< retained: heard while a shot rolls too
  eng::PadListener* mUndoPads = nullptr;
};
