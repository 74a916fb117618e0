// The two-player match with one side on each device.
#include "network/NetworkPlayScreen.h"

#include <cstring>

#include "engine/Touch.h"
#include "framework/Application.h"
#include "framework/Util.h"
#include "resources/NetTexts.h"

// Runs the two-player match with input limited to mLocalSide, and turns the whole pitch into a
// net::Message and back. Touches, keys and pads pass the same gates: permission from
// setLocalMayMove, the local side, and no move rolling. handleAfterDoMove raises mMoveEnded, which
// takeMoveEnded hands out and clears. stateHash is built on captureState, so hash and message
// cover the same fields. mState 2 counts as a finished match: Back may leave without a question,
// and abandonMatch does nothing more.
NetworkPlayScreen* NetworkPlayScreen::create(const std::vector<eng::Vec2>& positions1,
                                             const std::vector<eng::Vec2>& positions2, const std::string& avatar1,
                                             const std::string& avatar2, int localSide) {
  auto* screen = new (std::nothrow) NetworkPlayScreen();
  if (!screen) return nullptr;
  screen->mPositions1 = positions1;
  screen->mPositions2 = positions2;
  screen->mAvatar1 = avatar1;
  screen->mAvatar2 = avatar2;
  screen->mLocalSide = localSide;
  // Both sides are people: the record replays as a match of two players.
  screen->mRecorder.record().kind = "two-player";
  screen->mTurnClockFromOptions = false;  // the host keeps the network match's clock
  screen->autorelease();
  // autorelease() has already run, so a screen whose shapes fail to load is left to the pool, and
  // intance is not pointed at it.
  if (!screen->loadShapes()) return nullptr;
  BasePlayScreen::intance = screen;
  return screen;
}

bool NetworkPlayScreen::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  if (!mLocalMayMove || mTurn != mLocalSide || isMoveRolling()) return false;
  return PlayWithPlayerScreen::onTouchBegan(touch, event);
}

bool NetworkPlayScreen::personPlaysSide(int side) const {
  return side == mLocalSide && mLocalMayMove && !isMoveRolling();
}

void NetworkPlayScreen::handleAfterDoMove() {
  PlayWithPlayerScreen::handleAfterDoMove();
  mMoveEnded = true;
}

std::string NetworkPlayScreen::leaveQuestion() { return netText(NetText::LeaveMatch); }

void NetworkPlayScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  // With a dialog open, even a finished match goes on to handleBackKey instead of leaving.
  if (mState == 2 && mIsReady && key == eng::KeyCode::Back && !isDialogOpen()) return finish();
  handleBackKey(key, leaveQuestion(), kMatchKind);
}

void NetworkPlayScreen::btBackClick() {
  if (mState == 2 && mIsReady) {
    Util::playTouchSound();
    return finish();
  }
  handleBackButton(leaveQuestion(), kMatchKind);
}

bool NetworkPlayScreen::takeMoveEnded() {
  // Read and clear: two moves that end between calls are reported as one.
  const bool ended = mMoveEnded;
  mMoveEnded = false;
  return ended;
}

uint64_t NetworkPlayScreen::stateHash() const {
  // FNV-1a over the state as the host would send it: every body, the score, the side to move.
  uint64_t hash = 14695981039346656037ull;
  // The turn is fixed at 0, so equal pitches hash alike whatever turn number a caller would send.
  for (uint8_t byte : net::encode(captureState(0))) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

net::Message NetworkPlayScreen::captureState(uint32_t turn) const {
  net::Message m = net::simple(net::MessageKind::State);
  m.turn = turn;
  m.score = {static_cast<uint8_t>(mScore1), static_cast<uint8_t>(mScore2)};
  m.mover = static_cast<uint8_t>(mTurn);
  m.kickOff = mIsKickOff ? 1 : 0;
  for (int i = 0; i < net::kBodies; ++i) {
    // Discs come first and the ball after them; adoptState reads the same order, so change both
    // together.
    const b2Body* body = i < MatchPitch::kDiscCount ? mPlayerBodies[i] : mBallBody;
    if (!body) continue;
    net::BodyState& b = m.bodies[static_cast<size_t>(i)];
    b = {body->GetPosition().x, body->GetPosition().y, body->GetAngle(), body->GetLinearVelocity().x,
         body->GetLinearVelocity().y, body->GetAngularVelocity()};
  }
  return m;
}

void NetworkPlayScreen::adoptState(const net::Message& state) {
  for (int i = 0; i < net::kBodies; ++i) {
    b2Body* body = i < MatchPitch::kDiscCount ? mPlayerBodies[i] : mBallBody;
    if (!body) continue;
    const net::BodyState& b = state.bodies[static_cast<size_t>(i)];
    // SetTransform places the body without touching its velocities, so both are set separately
    // below.
    body->SetTransform(b2Vec2(b.x, b.y), b.angle);
    body->SetLinearVelocity(b2Vec2(b.vx, b.vy));
    body->SetAngularVelocity(b.spin);
  }
  setScore(state.score[0], state.score[1]);
  mTurn = state.mover;
  mIsKickOff = state.kickOff == 1;
  setEffectForPlayer();
}

void NetworkPlayScreen::abandonMatch(int side) {
  // A finished match keeps its record: going on would overwrite abandonedBy and save again.
  if (mState == 2) return;
  mRecorder.record().abandonedBy = side + 1;
  mRecorder.save(mStarted);
  mState = 2;
  disableControl();
}
