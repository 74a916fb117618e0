// Index of this file:
//  - starting and the lobby: the set-ups of both sides, then the match screen
//  - play, frame by frame: messages, launches out and in, holding the match
//  - the end of a move: hashes, the host's state, the next turn
//  - the turn clock and the fixed rule that plays headless tests
//  - coming and going: the wait for a lost player, the move list, abandoning
#include "network/NetworkMatch.h"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "match/MatchClock.h"
#include "match/MatchPhysics.h"
#include "match/MatchRecord.h"
#include "menus/BaseFormationScreen.h"
#include "network/NetworkPlayScreen.h"
#include "resources/NetTexts.h"
#include "resources/ResDefault.h"

using net::Message;
using net::MessageKind;

static_assert(net::kLaunchSpeedCap == MatchRecord::kSpeedLimit, "the network's launch cap is the match's");
static_assert(net::kDiscs == MatchPitch::kDiscCount, "ten discs");

namespace {

constexpr double kClockGraceSeconds = 1.0;  // the host waits this much past the other's clock
constexpr long kAutoplayFrames = 20;        // the fixed rule shoots this many frames into its turn
constexpr double kAutoplaySeconds = 0.03;   // and no sooner in real time (a test can watch a match go)

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int sideOfDisc(int disc) { return MatchPitch::isSide1Disc(disc) ? 0 : 1; }

bool knownAvatar(const std::string& path) {
  for (const char* const* table : {ResDefault::R_ImgAvatar, ResDefault::R_ImgAvatarVN}) {
    for (int i = 0; i < Team::Count; ++i) {
      if (path == table[i]) return true;
    }
  }
  return false;
}

}  // namespace

NetworkMatch* NetworkMatch::sCurrent = nullptr;

NetworkMatch::NetworkMatch(const NetworkSettings& settings) : mSettings(settings), mSession(settings) {}

NetworkMatch::~NetworkMatch() {
  if (sCurrent == this) {
    sCurrent = nullptr;
    eng::Director* director = eng::Director::getInstance();
    director->setFixedClock(mHadFixedClock);
    director->startAnimation();
  }
  if (mScreen) mScreen->release();
}

void NetworkMatch::leave() {
  if (!mOver) mSession.leave();
  mOver = true;
}

std::string NetworkMatch::waitingText(int seconds) {
  char countdown[64];
  std::snprintf(countdown, sizeof countdown, netText(NetText::SecondsLeft).c_str(), seconds);
  return netText(NetText::WaitingForOther) + "\n" + countdown;
}

// --- starting and the lobby ----------------------------------------------------------------------

bool NetworkMatch::start(std::string& error) {
  if (sCurrent) return error = "a network match is already on", false;
  if (!knownAvatar(mSettings.avatar)) return error = "not a side: " + mSettings.avatar, false;
  // Both devices run the same match only if a match advances in whole ticks, whatever its frames.
  if (!MatchClock::kFixedTicks) return error = "this build steps a match by its frames' length: no network match", false;
  eng::Director* director = eng::Director::getInstance();
  // And a frame is one tick, in the window as headless, so a launch from the other device is
  // made at its very tick at the start of a frame.
  mHadFixedClock = director->isFixedClock();
  director->setFixedClock(true);
  if (!director->isHeadless() && !director->isFixedClock()) {
    director->setFixedClock(mHadFixedClock);
    return error = "a network match needs the fixed frame clock, and this run steps by the frame's real length", false;
  }
  if (!mSession.start(error)) {
    director->setFixedClock(mHadFixedClock);
    return false;
  }
  sCurrent = this;
  return true;
}

void NetworkMatch::onFrame() {
  if (mOver) {
    if (mScreen && mScreen->takeLeave() && BasePlayScreen::getIntance() == mScreen) mScreen->finish();
    if (!mDraining) return;
    mSession.poll();
    mDraining = mSession.stillRelaying() && steadySeconds() < mDrainUntil;
    return;
  }
  mSession.poll();
  if (!mScreen) return lobbyFrame();
  playFrame();
}

void NetworkMatch::lobbyFrame() {
  if (mSession.phase() == LockstepSession::Phase::Closed) {
    mOver = mFailed = true;
    eng::log("network: no match: %s", mSession.failure().c_str());
    return;
  }
  if (mSession.phase() != LockstepSession::Phase::Paired) return;
  if (!mSession.resumed()) sendSetup();
  Message m;
  while (!mScreen && mSession.takeMessage(m)) {
    if (m.kind == MessageKind::Setup) takeSetup(m);
    else if (m.kind == MessageKind::Leave) return abandon(remoteSide(), "the other player left before the match");
  }
}

void NetworkMatch::sendSetup() {
  if (mSetupSent) return;
  mSetupSent = true;
  Message setup = net::simple(MessageKind::Setup);
  setup.number = static_cast<uint8_t>(mSettings.formation);
  setup.text = mSettings.avatar;
  if (isHost()) {  // the host chooses the seed and whether the clock runs
    setup.frame = mSettings.hasSeed ? mSettings.seed : std::random_device()();
    setup.clock = mSettings.turnClock;
  }
  mSetups[localSide()] = setup;
  mHaveSetup[localSide()] = true;
  mSession.send(setup);
}

void NetworkMatch::takeSetup(const Message& m) {
  if (!knownAvatar(m.text)) return refuse("a side that is not in the game: " + m.text);
  // A returning player gets both set-ups from the one who stayed, side 1's first.
  const int side = mSession.resumed() ? mSetupsTaken++ : remoteSide();
  if (side > 1) return refuse("a third set-up");
  mSetups[side] = m;
  mHaveSetup[side] = true;
  if (mHaveSetup[0] && mHaveSetup[1]) buildScreen();
}

void NetworkMatch::buildScreen() {
  const Message& host = mSetups[0];
  const Message& guest = mSetups[1];
  mClockOn = host.clock;
  mScreen = NetworkPlayScreen::create(BaseFormationScreen::lineUpOf(1, host.number),
                                      BaseFormationScreen::lineUpOf(2, guest.number), host.text, guest.text, localSide());
  if (!mScreen) return refuse("the match screen cannot be made");
  mScreen->retain();
  mScreen->setMatchSeed(host.frame);
  if (mSession.resumed()) mResumedAll = false;
  eng::log("network: match %s against %s, seed %u, side %d here, turn clock %s", host.text.c_str(), guest.text.c_str(),
           host.frame, localSide() + 1, mClockOn ? "on" : "off");
  app::Application::getInstance()->switchScreenWithAni(mScreen);
}

// --- play, frame by frame ------------------------------------------------------------------------

void NetworkMatch::playFrame() {
  eng::Director* director = eng::Director::getInstance();
  if (mScreen->takeLeave()) {
    // This player leaves on purpose: the other is told, the match is over, the screen goes.
    eng::log("network: this player left the match: the match is over, abandoned by side %d", localSide() + 1);
    mScreen->abandonMatch(localSide());
    mSession.leave();
    mOver = mFailed = true;
    director->startAnimation();
    mScreen->finish();
    return;
  }
  if (BasePlayScreen::getIntance() != mScreen && mScreen->matchFrame() >= 0 && !mMatchEnded) {
    // The match screen was left (the pause dialog's yes): tell the other player.
    mSession.leave();
    mOver = true;
    director->startAnimation();
    return;
  }
  if (mSession.takeReturn()) sendHistory();
  // What has come is taken first: the last move's end may arrive just before its sender goes.
  takeMessages();
  if (mOver) return;
  sendNewLaunches();
  if (mScreen->takeMoveEnded()) endOfMove();
  if (mAtMoveEnd) resolveMoveEnd();
  if (mOver) return;
  if (mScreen->state() == 2 && !mAtMoveEnd && !mMatchEnded) return endMatch();
  if (mSession.phase() == LockstepSession::Phase::Closed) {
    return abandon(localSide(), "the connection was given up: " + mSession.failure());
  }
  if (waitForReturn()) return;
  runClock();
  drawClock();
  const bool running = decideRunning();
  if (running != director->isAnimating()) {
    if (running) director->startAnimation();
    else director->stopAnimation();
  }
  if (mScreen->state() == 1 && !mScreen->isMoveRunning()) ++mTurnFrames;
  if (mSettings.autoplay) autoplay();
  if (mSettings.leaveAfterMoves >= 0 && mTurnNumber >= static_cast<uint32_t>(mSettings.leaveAfterMoves) &&
      mScreen->state() == 1 && mResumedAll && !catchingUp()) {
    mSettings.leaveAfterMoves = -1;
    mScreen->btBackClick();  // as the player's Back button
  }
}

void NetworkMatch::takeMessages() {
  Message m;
  // What follows the end of a move belongs to the next turn: it waits until the end is settled.
  while (!mOver && !mHaveOtherEnd && mSession.takeMessage(m)) take(m);
}

void NetworkMatch::take(const Message& m) {
  const bool history = !mResumedAll;
  switch (m.kind) {
    case MessageKind::Move:
      if (!history && isHost() && m.turn + 1 == mTurnNumber && mLastPassed == m.turn) {
        eng::log("network: a launch of turn %u came after its time ran out; dropped", m.turn);
        return;
      }
      if (!history) {
        if (m.turn != mTurnNumber) return refuse("a move of turn " + std::to_string(m.turn) + " at turn " + std::to_string(mTurnNumber));
        if (sideOfDisc(m.disc) != remoteSide()) return refuse("a move of disc " + std::to_string(m.disc) + ", not the other side's");
        if (!mQueue.empty()) return refuse("a second move in one turn");
      }
      mQueue.push_back(m);
      return;
    case MessageKind::ClockPass:
      if (isHost()) return refuse("a clock pass from the side that does not keep the clock");
      mQueue.push_back(m);
      return;
    case MessageKind::MoveEnd:
      if (history) return;
      mOtherEnd = m;
      mHaveOtherEnd = true;
      return;
    case MessageKind::State:
      if (isHost()) return refuse("a state from the side that is not the host");
      mState = m;
      mHaveState = true;
      return;
    case MessageKind::Resumed:
      mResumeTurn = m.turn;
      mResumedAll = true;
      eng::log("network: the move list has come, %u turns", m.turn);
      return;
    case MessageKind::Leave:
      return abandon(remoteSide(), "the other player left the match");
    default:  // Ready, and a set-up sent again
      return;
  }
}

/// Every launch this device made goes to the other; remote launches are recorded here too.
void NetworkMatch::sendNewLaunches() {
  const auto& launches = mScreen->matchRecord().launches;
  while (mSentLaunches < launches.size()) {
    const MatchRecord::Launch& l = launches[mSentLaunches++];
    Message move = net::simple(MessageKind::Move);
    move.turn = mTurnNumber;
    move.frame = static_cast<uint32_t>(l.frame);
    move.disc = static_cast<uint8_t>(l.disc);
    move.vx = l.vx;
    move.vy = l.vy;
    mHistory.push_back(move);
    if (mQueuedLaunches > 0) {  // the other device's, or one of the move list: it has it
      --mQueuedLaunches;
      continue;
    }
    if (sideOfDisc(l.disc) == localSide()) mSession.send(move);
  }
}

/// Whether the match may run this frame: not while the hashes of a move's end are compared,
/// nor while a turn is open. A turn stands still where it opened, on both devices, until its
/// launch or its pass: the launch is made at that same frame on both, and the host's pass
/// leaves nothing to undo. A rolling move, and the banners before the kick-off, run.
bool NetworkMatch::decideRunning() {
  if (mAtMoveEnd) return false;
  const bool turnOpen = mScreen->state() == 1 && !mScreen->isMoveRunning();
  // The queue holds the other side's launch, or the move list of a player who came back.
  const bool fromQueue = !mQueue.empty() || !mResumedAll || catchingUp() || mScreen->turn() == remoteSide();
  mScreen->setLocalMayMove(turnOpen && !fromQueue && (!mClockOn || steadySeconds() - mTurnStartedAt < mSettings.turnSeconds));
  if (!turnOpen) return true;
  if (!fromQueue || mQueue.empty()) return false;
  const Message next = mQueue.front();
  mQueue.pop_front();
  if (next.kind == MessageKind::ClockPass) {
    passTurn(false);
    return false;
  }
  const long frame = mScreen->matchFrame();
  ++mQueuedLaunches;
  if (frame != static_cast<long>(next.frame) || !mScreen->replayLaunch(next.disc, b2Vec2(next.vx, next.vy))) {
    refuse("a launch of disc " + std::to_string(next.disc) + " at frame " + std::to_string(next.frame) +
           " that cannot be made at frame " + std::to_string(frame));
    return false;
  }
  return true;
}

// --- the end of a move ---------------------------------------------------------------------------

void NetworkMatch::endOfMove() {
  mHash = mScreen->stateHash();
  eng::log("network: move %u ended %d : %d, pitch %016" PRIx64, mTurnNumber, mScreen->score1(), mScreen->score2(), mHash);
  if (catchingUp() || !mResumedAll) return nextTurn();  // the other device has long passed it
  mAtMoveEnd = true;
  if (!isHost()) sendMoveEnd();
}

/// This device's end of the move: the pitch's hash and, from the host, who plays next.
void NetworkMatch::sendMoveEnd() {
  Message end = net::simple(MessageKind::MoveEnd);
  end.turn = mTurnNumber;
  end.token = mHash;
  end.number = static_cast<uint8_t>(mScreen->turn());
  end.score = {static_cast<uint8_t>(mScreen->score1()), static_cast<uint8_t>(mScreen->score2())};
  mSession.send(end);
}

/// The host answers the guest's hash with its own (and its state first when they differ); the
/// guest takes the host's word on who plays next.
void NetworkMatch::resolveMoveEnd() {
  if (!mHaveOtherEnd) return;
  if (mOtherEnd.turn != mTurnNumber) return refuse("the end of move " + std::to_string(mOtherEnd.turn) + " at move " + std::to_string(mTurnNumber));
  const bool same = mOtherEnd.token == mHash;
  if (isHost()) {
    if (!same) {
      eng::log("network: move %u: the other player's pitch differs (hash %016" PRIx64 ", ours %016" PRIx64 "): they take ours",
               mTurnNumber, mOtherEnd.token, mHash);
      mSession.send(mScreen->captureState(mTurnNumber));
    }
    sendMoveEnd();
  } else if (mHaveState) {
    eng::log("network: move %u: our pitch differs from the host's (hash %016" PRIx64 ", the host's %016" PRIx64 "): taking the host's state",
             mTurnNumber, mHash, mOtherEnd.token);
    mScreen->adoptState(mState);
  } else if (!same) {
    return refuse("the host's pitch differs and no state came");
  }
  mHaveOtherEnd = mHaveState = false;
  mAtMoveEnd = false;
  nextTurn();
}

void NetworkMatch::nextTurn() {
  ++mTurnNumber;
  mTurnFrames = 0;
  mTurnOpenedAt = steadySeconds();
}

void NetworkMatch::passTurn(bool send) {
  eng::log("network: turn %u: side %d ran out of time", mTurnNumber, mScreen->turn() + 1);
  Message pass = net::simple(MessageKind::ClockPass);
  pass.turn = mTurnNumber;
  mHistory.push_back(pass);
  if (send) mSession.send(pass);
  mLastPassed = mTurnNumber;
  mScreen->passTurn();
  nextTurn();
}

// --- the turn clock and the fixed rule -----------------------------------------------------------

/// The clock starts when a turn opens on this device; the host passes a turn that ran out
/// (the other side's a little later, for its launch on the way).
void NetworkMatch::runClock() {
  const bool turnOpen = mScreen->state() == 1 && !mScreen->isMoveRunning() && !mAtMoveEnd;
  if (!mClockOn || !turnOpen || catchingUp() || !mResumedAll) return;
  if (mClockTurn != mTurnNumber) {
    mClockTurn = mTurnNumber;
    mTurnStartedAt = steadySeconds();
  }
  if (!isHost() || !mQueue.empty()) return;
  const double limit = mSettings.turnSeconds + (mScreen->turn() == remoteSide() ? kClockGraceSeconds : 0.0);
  if (steadySeconds() - mTurnStartedAt >= limit) passTurn(true);
}

void NetworkMatch::drawClock() {
  if (!mRingAttached && mScreen->getLayer()) {
    mRing.attach(mScreen->getLayer());
    mRingAttached = true;
  }
  const bool turnOpen = mScreen->state() == 1 && !mScreen->isMoveRunning() && !mAtMoveEnd;
  if (!mClockOn || !turnOpen || catchingUp() || !mResumedAll || mClockTurn != mTurnNumber) return mRing.hide();
  const double left = 1.0 - (steadySeconds() - mTurnStartedAt) / mSettings.turnSeconds;
  std::vector<eng::Vec2> discs;
  const Message state = mScreen->captureState(0);
  for (int disc = mScreen->turn() * 5; disc < mScreen->turn() * 5 + 5; ++disc) {
    const net::BodyState& b = state.bodies[static_cast<size_t>(disc)];
    discs.push_back({b.x * MatchPhysics::kPtm, b.y * MatchPhysics::kPtm});
  }
  mRing.show(discs, static_cast<float>(left < 0 ? 0 : left));
}

/// Headless tests: this side shoots its disc nearest the ball straight at it, at full speed.
void NetworkMatch::autoplay() {
  if (mScreen->state() != 1 || mScreen->isMoveRunning() || mScreen->turn() != localSide() || catchingUp() ||
      !mResumedAll || !mQueue.empty() || mAtMoveEnd || mTurnFrames < kAutoplayFrames ||
      steadySeconds() - mTurnOpenedAt < kAutoplaySeconds) {
    return;
  }
  const b2World* world = mScreen->world();
  if (!world) return;
  const Message state = mScreen->captureState(0);
  const net::BodyState& ball = state.bodies[net::kDiscs];
  int best = -1;
  float bestDistance = 0;
  for (int disc = localSide() * 5; disc < localSide() * 5 + 5; ++disc) {
    const net::BodyState& b = state.bodies[static_cast<size_t>(disc)];
    const float d = std::hypot(ball.x - b.x, ball.y - b.y);
    if (best < 0 || d < bestDistance) best = disc, bestDistance = d;
  }
  if (best < 0 || bestDistance <= 0) return;
  const net::BodyState& b = state.bodies[static_cast<size_t>(best)];
  mScreen->replayLaunch(best, MatchPhysics::fullSpeedAlong(ball.x - b.x, ball.y - b.y, bestDistance));
}

// --- coming and going ----------------------------------------------------------------------------

/// While the other player is away the match stands still under "Waiting for the other
/// player…" and a countdown; past the grace the match ends, abandoned by them.
bool NetworkMatch::waitForReturn() {
  const double away = mSession.awaySeconds();
  if (away <= 0) {
    if (mWaitingLabel) mWaitingLabel->setVisible(false);
    mWaitLogged = false;
    return false;
  }
  eng::Director::getInstance()->stopAnimation();
  if (mSession.peerLeftOnPurpose()) {
    abandon(remoteSide(), "the other player left the match");
    return true;
  }
  const int left = static_cast<int>(std::ceil(mSettings.graceSeconds - away));
  if (left <= 0) {
    abandon(remoteSide(), "the other player did not come back within " +
                              std::to_string(static_cast<int>(mSettings.graceSeconds)) + " s");
    return true;
  }
  if (!mWaitLogged) eng::log("network: %s", netText(NetText::WaitingForOther).c_str());
  mWaitLogged = true;
  showWaiting(waitingText(left));
  return true;
}

void NetworkMatch::showWaiting(const std::string& text) {
  if (!mScreen->getLayer()) return;
  if (!mWaitingLabel) {
    mWaitingLabel = eng::Label::createWithTTF(text, "fonts/UTM HelveBold.ttf", 40);
    if (!mWaitingLabel) return;
    mWaitingLabel->setPosition(600, 420);
    mScreen->getLayer()->addChild(mWaitingLabel, 300);
  }
  mWaitingLabel->setString(text);
  mWaitingLabel->setVisible(true);
}

/// For the player who came back: both set-ups, every launch and pass, and how far they go.
void NetworkMatch::sendHistory() {
  eng::log("network: the other player is back: sending the move list (%zu launches and passes)", mHistory.size());
  if (mWaitingLabel) mWaitingLabel->setVisible(false);
  mSession.send(mSetups[0]);
  mSession.send(mSetups[1]);
  for (const Message& m : mHistory) mSession.send(m);
  Message resumed = net::simple(MessageKind::Resumed);
  resumed.turn = mTurnNumber;
  mSession.send(resumed);
  // A guest waiting at a move's end had sent its hash to the host that was lost: again.
  if (mAtMoveEnd && !isHost()) sendMoveEnd();
}

void NetworkMatch::abandon(int side, const std::string& why) {
  eng::log("network: %s: the match is over, abandoned by side %d", why.c_str(), side + 1);
  if (mScreen) {
    mScreen->abandonMatch(side);
    showWaiting(netText(side == localSide() ? NetText::ConnectionFailed
                                            : mSession.peerLeftOnPurpose() ? NetText::OtherLeft : NetText::OtherDidNotReturn));
  }
  mSession.finish();
  mOver = mFailed = true;
  drain();
  eng::Director::getInstance()->startAnimation();
}

void NetworkMatch::drain() {
  mDraining = mSession.stillRelaying();
  mDrainUntil = steadySeconds() + 10.0;  // the guest normally goes within a frame or two
}

void NetworkMatch::endMatch() {
  mMatchEnded = true;
  eng::log("network: the match ended %d : %d after %u moves, hash %016" PRIx64, mScreen->score1(), mScreen->score2(),
           mTurnNumber, mScreen->bodyHash().value());
  mSession.finish();
  mOver = true;
  drain();
}

void NetworkMatch::refuse(const std::string& why) {
  mSession.refuse(why);
  abandon(remoteSide(), "the other player broke the rules");
}
