// The choice of sides before a quick match: each side steps through the twenty teams with its
// arrows and through the formations by tapping its diagram; Play starts a match against the
// computer at the menu's level, or a match for two players on one device.
#pragma once

#include "match/Level.h"
#include "menus/BaseFormationScreen.h"

class SelectTeamScreen : public BaseFormationScreen {
 public:
  /// The menu passes the level of a match against the computer (Normal for two players,
  /// where it is not used). Auto-released; the caller hands it to switchScreenWithAni.
  static SelectTeamScreen* create(Level level);
  explicit SelectTeamScreen(Level level);
  ~SelectTeamScreen() override;

  /// The base's layout, then both avatars and names; the headings show the team names.
  BaseLayer* onCreateLayer() override;
  /// Ready; line-ups emptied, so Play always hands over exactly five points per side.
  void onLayerCreated() override;
  void onDestroyLayer() override;
  void onDestroy() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override {}
  /// A touch ending on a diagram steps that side's formation.
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  /// Starts the match with both line-ups and avatars; works once per showing of the layer.
  void btPlayClick() override;

 private:
  eng::Label* addTeamName(BaseLayer* layer, int side);
};
