/*
 * Supplies the two-player rules and leaves the pitch itself to the base class. create stores the
 * line-ups and avatars before the layer is built. From then on a touch selects among the discs of
 * the side to move, doMove launches the chosen one, onUpdate rolls the world, and
 * handleAfterDoMove either stops at the end of the match or hands control back for the next turn.
 */
#include "match/PlayWithPlayerScreen.h"

#include "engine/Touch.h"
#include "resources/ResDefault.h"

PlayWithPlayerScreen* PlayWithPlayerScreen::create(const std::vector<eng::Vec2>& positions1,
                                                   const std::vector<eng::Vec2>& positions2,
                                                   const std::string& avatar1, const std::string& avatar2) {
  auto* screen = new (std::nothrow) PlayWithPlayerScreen();
  if (!screen) return nullptr;
  screen->mPositions1 = positions1;
  screen->mPositions2 = positions2;
  screen->mAvatar1 = avatar1;
  screen->mAvatar2 = avatar2;
  screen->mRecorder.record().kind = "two-player";
  // Autoreleased before the shapes are loaded, so the failing return below needs no delete. The
  // shared instance pointer is set only after that, and a failed create leaves it as it was.
  screen->autorelease();
  if (!screen->loadShapes()) return nullptr;
  BasePlayScreen::intance = screen;
  return screen;
}

PlayWithPlayerScreen::~PlayWithPlayerScreen() = default;

void PlayWithPlayerScreen::onUpdate(float dt) {
  if (!canStepWorld()) return;
  stepWorldAndSprites(dt);
  followMarkersAndStopSlowDiscs();
}

BaseLayer* PlayWithPlayerScreen::onCreateLayer() {
  nameSidesFromAvatars();
  return BasePlayScreen::onCreateLayer();
}

void PlayWithPlayerScreen::onLayerCreated() {
  BasePlayScreen::onLayerCreated();
  mIsReady = true;
}

void PlayWithPlayerScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  handleBackKey(key, Text::PlayAgain, kMatchKind);
}

bool PlayWithPlayerScreen::onTouchBegan(eng::Touch* touch, eng::Event*) {
  // A second finger while one is aiming is not a new aim.
  if (!beginAimTouch(touch)) return false;
  // The earlier selection is dropped before the new point is tested, so it cannot carry over into
  // this aim.
  mSelectedIndex = -1;
  mSelectedPlayer = nullptr;
  handlePlayWithPlayer(touch->getLocation());
  return true;
}

void PlayWithPlayerScreen::handlePlayWithPlayer(const eng::Vec2& point) {
  if (mTurn == 0) {
    // mTurn counts from 0 while resultSide counts from 1: turn 0 searches discs 0 to 4, turn 1
    // discs 5 to 9, and another value selects nothing.
    handleSelectPlayer(0, MatchPitch::kDiscsPerSide, point);
  } else if (mTurn == 1) {
    handleSelectPlayer(MatchPitch::kDiscsPerSide, MatchPitch::kDiscCount, point);
  }
}

void PlayWithPlayerScreen::onCreateSequenceMove() { makeSequenceMove(); }

void PlayWithPlayerScreen::doMove(b2Body* body, b2Vec2 force) { launchDisc(body, force); }

void PlayWithPlayerScreen::BeginContact(b2Contact* contact) { applyContactRules(contact, true, false); }

void PlayWithPlayerScreen::handleAfterDoMove() {
  // True means the steps have dealt with what follows, so control must not be given back here.
  if (endOfMoveSteps(kGoalsToWin)) return;
  // Control passes to the other player on the same device.
  enableControl();
}

void PlayWithPlayerScreen::onFinishGame() {
  storeQuickMatchEnd();
  finishQuickMatch([this]() { showDialogEndGame(); });
}

void PlayWithPlayerScreen::showDialogEndGame() { BaseScreen::showDialogEndGame(kMatchKind); }

MatchResultScreen::Side PlayWithPlayerScreen::resultSide(int side) const {
  return side == 1 ? Side{mAvatar1, mName1, mScore1} : Side{mAvatar2, mName2, mScore2};
}

void PlayWithPlayerScreen::continueAfterResult() { finish(); }

void PlayWithPlayerScreen::btBackClick() { handleBackButton(Text::PlayAgain, kMatchKind); }
