// The face-off before a match: two sides, each with a team stepped by arrows and one of the
// eight formations shown as a diagram, a Play and a Back button. It owns the formation
// tables and turns the two chosen formations into the line-ups every match screen takes.
// Subclasses add the avatars and names, mark the screen ready and start the match on Play.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "framework/BaseScreen.h"
#include "match/Level.h"
#include "resources/ResDefault.h"

namespace eng {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace eng

class BaseFormationScreen : public BaseScreen {
 public:
  static constexpr int kFormationCount = Diagram::Count;  // one diagram picture per formation
  static constexpr int kDiscsPerSide = 5;
  static constexpr int kTeamCount = Team::Count;  // rows of the avatars table

  BaseFormationScreen();
  ~BaseFormationScreen() override;

  /// Background, arrows, Play, Back, both diagrams on a new random formation, both headings.
  BaseLayer* onCreateLayer() override;
  /// Controls on, tables filled, menu music started unless it already plays.
  void onLayerCreated() override;
  void onDestroyLayer() override;
  /// Empties both line-ups.
  void onDestroy() override;
  /// The back key leaves the screen, once it is ready and no dialog is open.
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override { return true; }
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override {}
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override {}
  /// Play; the subclass starts its match.
  virtual void btPlayClick() {}

  /// Writes every point of both formation tables.
  void initDiagramsForPlayer();
  /// Row `formation` (0..7) of side 1's or side 2's formation table: the five starting points, in
  /// disc order, that Play hands to the match for that choice. Empty for any other side or row.
  /// The quick start, the tests and the benchmarks take their line-ups from here.
  static std::vector<eng::Vec2> lineUpOf(int side, int formation);
  void btSelectNameNextOfTeam1();
  void btSelectNamePreOfTeam1();
  void btSelectNameNextOfTeam2();
  void btSelectNamePreOfTeam2();
  void btBackClick();

  /// Applies a finished touch (mTouchBegin to mTouchEnd) to one side's diagram: a touch ending
  /// strictly inside it steps the formation, forward for a tap or a stroke to the left,
  /// backward for a stroke to the right. Returns whether it counted.
  bool stepFormationByTouch(int side);
  /// Steps one side's formation by `step` (+1 forward, -1 back, wrapping), with the click.
  void stepFormation(int side, int step);
  /// Whether a side's diagram steps its formation here (the line-up before a competition's
  /// match lets only the user's side change); keys and pads reach those diagrams.
  virtual bool formationSteppable(int side) const { return true; }
  /// A focus spot over each diagram the player may step.
  void addDiagramFocus(BaseLayer* layer);
  /// Appends the five points of each side's chosen formation to its line-up (disc order).
  void appendChosenLineUps();
  /// The avatar path of a side's current team (side 1 or 2).
  std::string avatarOfSide(int side) const;

  std::vector<eng::Vec2> mPositionsTeam1;
  std::vector<eng::Vec2> mPositionsTeam2;
  eng::Vec2 mFormationsTeam1[kFormationCount][kDiscsPerSide];
  eng::Vec2 mFormationsTeam2[kFormationCount][kDiscsPerSide];
  eng::Label* mLabelNameTeam1 = nullptr;
  eng::Label* mLabelNameTeam2 = nullptr;
  eng::Label* mLabelTitleTeam1 = nullptr;
  eng::Label* mLabelTitleTeam2 = nullptr;
  eng::Sprite* mAvatarTeam1 = nullptr;
  eng::Sprite* mAvatarTeam2 = nullptr;
  eng::Sprite* mDiagramTeam1 = nullptr;
  eng::Sprite* mDiagramTeam2 = nullptr;
  int mAvatarIndexTeam1 = 0;
  int mAvatarIndexTeam2 = 1;
  int mFormationTeam1 = 0;
  int mFormationTeam2 = 0;
  eng::Vec2 mTouchBegin;
  eng::Vec2 mTouchEnd;
  bool mReady = false;
  Level mLevel = Normal;  // each subclass sets it
  eng::MenuItemImage* mBtPlay = nullptr;  ///< not owning: the layer's menu holds it
  eng::MenuItemImage* mBtPreTeam2 = nullptr;
  eng::MenuItemImage* mBtNextTeam2 = nullptr;
  eng::MenuItemImage* mBtPreTeam1 = nullptr;
  eng::MenuItemImage* mBtNextTeam1 = nullptr;

 protected:
  /// Moves a side's team by `step` rows (wrapping within the table) and shows it.
  void stepTeam(int side, int step);
  /// The side's name label, heading and avatar show its current team.
  void showTeamOfSide(int side);
};
