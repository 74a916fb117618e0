// Index of this file:
//  - building: the team selection with the other half turned into the room's panel
//  - the field: typing, pasting and erasing through the engine's text input
//  - hosting and joining: the network match this screen owns, and leaving it
#include "network/NetworkLobbyScreen.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TextInput.h"
#include "engine/Touch.h"
#include "engine/net/RoomCode.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "menus/MenuScreen.h"
#include "network/NetworkMatch.h"
#include "resources/NetTexts.h"
#include "resources/Res.h"

namespace {

constexpr const char* kFont = "fonts/UTM Helve.ttf";
constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr size_t kLongestTyped = 64;  // an address with its port fits easily

}  // namespace

NetworkLobbyScreen* NetworkLobbyScreen::create(bool hosting) {
  auto* screen = new NetworkLobbyScreen(hosting);
  screen->autorelease();
  return screen;
}

NetworkLobbyScreen::NetworkLobbyScreen(bool hosting) : SelectTeamScreen(Normal), mHosting(hosting) {
  MenuScreen::mGameType = 1;
}

// The input callbacks hold a raw this, so they must be gone before the screen is.
NetworkLobbyScreen::~NetworkLobbyScreen() { eng::TextInput::end(this); }

// --- building ------------------------------------------------------------------------------------

BaseLayer* NetworkLobbyScreen::onCreateLayer() {
  BaseLayer* layer = SelectTeamScreen::onCreateLayer();
  // The base has to build both halves first, and showStatus needs the labels from addStatus.
  hideOtherSide();
  addStatus(layer);
  showStatus();
  return layer;
}

void NetworkLobbyScreen::hideOtherSide() {
  const bool left = localSide() == 2;  // the half that becomes the room's panel
  // The casts give the list one element type, eng::Node*. The two arrow buttons are also disabled
  // below, so they do not depend on being hidden to stay out of play.
  for (eng::Node* node : {left ? static_cast<eng::Node*>(mBtPreTeam1) : mBtPreTeam2,
                          left ? static_cast<eng::Node*>(mBtNextTeam1) : mBtNextTeam2,
                          left ? static_cast<eng::Node*>(mDiagramTeam1) : mDiagramTeam2,
                          left ? static_cast<eng::Node*>(mAvatarTeam1) : mAvatarTeam2,
                          left ? static_cast<eng::Node*>(mLabelNameTeam1) : mLabelNameTeam2}) {
    if (node) node->setVisible(false);
  }
  (left ? mBtPreTeam1 : mBtPreTeam2)->setEnabled(false);
  (left ? mBtNextTeam1 : mBtNextTeam2)->setEnabled(false);
  eng::Label* title = left ? mLabelTitleTeam1 : mLabelTitleTeam2;
  if (!title) return;
  // Centred on its half, so a longer caption (Vietnamese) stays clear of the middle.
  title->setString(netText(mHosting ? NetText::HostMatch : NetText::JoinMatch));
  title->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  title->setPosition(left ? 300.0f : 900.0f, title->getPositionY());
}

void NetworkLobbyScreen::addStatus(BaseLayer* layer) {
  // The middle of the 600-point half that hideOtherSide cleared: a host, playing on the left, gets
  // the panel at 900, a guest at 300.
  const float x = localSide() == 1 ? 900.0f : 300.0f;
  mCaption = eng::Label::createWithTTF(netText(mHosting ? NetText::RoomCode : NetText::CodeOrAddress), kFont, 28);
  mCaption->setPosition(x, 450);
  layer->addChild(mCaption, 5);
  if (!mHosting) {
    mFieldBox = eng::Sprite::create(Res::getImg(Img::BgBlackRound));
    mFieldBox->setPosition(x, 360);
    // Stretches the image to 420 by 80: one that is 210 wide gets 420 / 210 = 2. The max avoids
    // dividing by zero when the image has no size.
    mFieldBox->setScaleX(420.0f / std::max(1.0f, mFieldBox->getContentSize().width));
    mFieldBox->setScaleY(80.0f / std::max(1.0f, mFieldBox->getContentSize().height));
    layer->addChild(mFieldBox, 4);
  }
  mBig = eng::Label::createWithTTF(" ", kBoldFont, 52);
  mBig->setPosition(x, 360);
  // Order 5 over the box's 4, at the same place, so the typed text lies on top of it.
  layer->addChild(mBig, 5);
  // Until Play: how a host gets a code (a failed start then says why in its place).
  mStatus = eng::Label::createWithTTF(mHosting ? netText(NetText::PressPlayToHost) : " ", kFont, 24);
  mStatus->setPosition(x, 270);
  layer->addChild(mStatus, 5);
}

void NetworkLobbyScreen::onLayerCreated() {
  SelectTeamScreen::onLayerCreated();
  // No typing when the layer is built again while a match is on.
  if (!mHosting && !mMatch) startTyping();
}

void NetworkLobbyScreen::onDestroyLayer() {
  stopTyping();
  // These belong to the layer. Null tells showTyped and showStatus that there is nothing to draw
  // on; mTyped is kept, and startTyping shows it again.
  mCaption = mBig = mStatus = nullptr;
  mFieldBox = nullptr;
  SelectTeamScreen::onDestroyLayer();
}

void NetworkLobbyScreen::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  mTouchEnd = touch->getLocation();
  // Only the local side steps, so a tap where the hidden diagram was changes nothing.
  stepFormationByTouch(localSide());
  if (mFieldBox && !mMatch && mFieldBox->getBoundingBox().containsPoint(mTouchEnd)) startTyping();
}

// --- the field -----------------------------------------------------------------------------------

void NetworkLobbyScreen::startTyping() {
  mTyping = true;
  // The callbacks take text typed or pasted, erase one character, and act as Play.
  eng::TextInput::begin(this, {[this](const std::string& text) {
                                 for (char c : text) {
                                   // Codes and addresses are plain ASCII; anything else is not one.
                                   if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f &&
                                       mTyped.size() < kLongestTyped) {
                                     // Once 64 characters are held, the rest of a paste is dropped
                                     // silently. Control characters such as a line break are
                                     // skipped and do not count.
                                     mTyped += c;
                                   }
                                 }
                                 showTyped();
                               },
                               [this] {
                                 // One byte is one character here, as the filter above lets only
                                 // ASCII in.
                                 if (!mTyped.empty()) mTyped.pop_back();
                                 showTyped();
                               },
                               [this] { btPlayClick(); }});
  showTyped();
}

void NetworkLobbyScreen::stopTyping() {
  mTyping = false;
  eng::TextInput::end(this);
}

void NetworkLobbyScreen::showTyped() {
  // The bar stands for the cursor and goes to the label, not into mTyped. A host's mBig shows the
  // room code, so it is left alone.
  if (mBig && !mHosting) mBig->setString(mTyped + (mTyping ? "|" : ""));
}

// --- hosting and joining -------------------------------------------------------------------------

void NetworkLobbyScreen::btPlayClick() {
  // An existing match blocks a second Play, from the button or from the text input.
  if (!mReady || mMatch) return;
  std::string host;
  uint16_t port = 0;
  const std::string code = net::RoomCode::normalise(mTyped);
  // A code wins over an address, which is looked at only when normalise returns nothing. Here host
  // and port serve this test alone; the session splits the address again. Failing at this point
  // leaves the field open for a correction.
  if (!mHosting && code.empty() && !NetworkSettings::splitAddress(mTyped, host, port)) {
    if (mStatus) mStatus->setString(netText(NetText::BadCode));
    return;
  }
  Util::playTouchSound();
  stopTyping();
  NetworkSettings settings;
  settings.role = mHosting ? NetworkSettings::Role::Host : NetworkSettings::Role::Join;
  settings.code = code;
  // Left empty when there is a code, so that LockstepSession::start goes to the configured server
  // and works out the port from the code.
  if (!mHosting && code.empty()) settings.address = mTyped;
  settings.avatar = avatarOfSide(localSide());
  settings.formation = localSide() == 1 ? mFormationTeam1 : mFormationTeam2;
  mMatch = std::make_unique<NetworkMatch>(settings);
  std::string error;
  if (!mMatch->start(error)) {
    eng::log("network: cannot start: %s", error.c_str());
    // Without a match Play works again, and showStatus leaves the message set below in place.
    mMatch.reset();
    if (mStatus) mStatus->setString(netText(NetText::ServerUnreachable));
    return;
  }
  showStatus();
}

void NetworkLobbyScreen::onUpdate(float) { showStatus(); }

/// The room's panel follows the session: connecting, the code to give, the other player there.
void NetworkLobbyScreen::showStatus() {
  if (!mBig || !mStatus) return;
  // Runs again on each update, so without a match it must not touch mStatus: that would wipe the
  // bad-code or unreachable message.
  if (!mMatch) {
    if (mHosting) mBig->setString(" ");
    return;
  }
  const LockstepSession& session = mMatch->session();
  // Asked before the phase, because a match that ended has closed its session and would read as a
  // failed connection.
  if (mMatch->over()) {
    mStatus->setString(netText(session.peerLeftOnPurpose() ? NetText::OtherLeft : NetText::MatchOver));
    return;
  }
  switch (session.phase()) {
    case LockstepSession::Phase::Connecting: case LockstepSession::Phase::Lobby:
      mStatus->setString(netText(NetText::Connecting));
      break;
    case LockstepSession::Phase::Waiting:
      // The code is known by now: RoomReady stores it and then sets this phase.
      if (mHosting) mBig->setString(session.code());
      mStatus->setString(netText(mHosting ? NetText::TellTheCode : NetText::WaitingForOther));
      break;
    case LockstepSession::Phase::Paired:
      mStatus->setString(" ");
      break;
    case LockstepSession::Phase::Closed:
      // A host that never had a room did not reach the relay.
      mStatus->setString(netText(mHosting && session.code().empty() ? NetText::ServerUnreachable
                                                                     : NetText::ConnectionFailed));
      break;
  }
}

void NetworkLobbyScreen::leave() {
  // Resetting alone would send no Leave and keep the stored room, and the other player would have
  // to wait out the grace time.
  if (mMatch) mMatch->leave();
  mMatch.reset();
}

void NetworkLobbyScreen::onKeyReleased(eng::KeyCode key, eng::Event* event) {
  SelectTeamScreen::onKeyReleased(key, event);
}

void NetworkLobbyScreen::onDestroy() {
  leave();
  SelectTeamScreen::onDestroy();
}
