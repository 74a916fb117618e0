// Before a network match: this player picks their own side and formation (the host plays on the
// left, the one who joins on the right); the other half shows the room code to give (host) or a
// field to type the code or a LAN address into (join). Play hosts or joins; the match comes in
// over this screen once both players are there. Back leaves cleanly and tells the other player.
#pragma once

#include <memory>
#include <string>

#include "menus/SelectTeamScreen.h"

class NetworkMatch;
namespace eng {
class Label;
class Sprite;
}  // namespace eng

class NetworkLobbyScreen : public SelectTeamScreen {
 public:
  /// `hosting`: host a match (else join one).
  static NetworkLobbyScreen* create(bool hosting);
  ~NetworkLobbyScreen() override;

  BaseLayer* onCreateLayer() override;
  void onLayerCreated() override;
  void onDestroyLayer() override;
  /// The screen is gone for good (Back, the back key): the other player is told.
  void onDestroy() override;
  void onUpdate(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  void btPlayClick() override;

  /// What the field holds (join).
  const std::string& typed() const { return mTyped; }

 private:
  explicit NetworkLobbyScreen(bool hosting);
  int localSide() const { return mHosting ? 1 : 2; }
  void hideOtherSide();
  void addStatus(BaseLayer* layer);
  void startTyping();
  void stopTyping();
  void showTyped();
  void showStatus();
  void leave();

  bool mHosting;
  std::string mTyped;
  bool mTyping = false;
  eng::Label* mCaption = nullptr;
  eng::Label* mBig = nullptr;      ///< the code (host) or the field's text (join)
  eng::Label* mStatus = nullptr;
  eng::Sprite* mFieldBox = nullptr;
  std::unique_ptr<NetworkMatch> mMatch;
};
