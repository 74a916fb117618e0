// Index of this file:
//  - starting and the lobby: the set-ups of both sides, then the match screen
//  - play, frame by frame: messages, launches out, catching up
//  - before each tick: holding the match, making the other side's launches and passes
//  - the end of a move: hashes, the host's state, the next turn, a pass that wins over a launch
//  - the turn clock, and what tests do (the fixed rule that plays, Back after some moves)
//  - coming and going: the wait for a lost player, the move list, abandoning
#include "network/NetworkMatch.h"

#include <algorithm>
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
#include "framework/DialogPauseGame.h"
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
    eng::Director::getInstance()->setFixedClock(mHadFixedClock);
  }
  if (!mScreen) return;
  // The screen may outlive the match (the game closing): its clock no longer asks us.
  mScreen->matchClock().setBeforeTick(nullptr);
  mScreen->matchClock().holdAt(-1);
  mScreen->release();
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
  // And a frame is one tick, in the window as headless, so the match goes at the same pace on
  // both devices and a launch from the other is made at its very tick.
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
  mClockOn = mSetups[0].clock;
  if (!makeScreen()) return refuse("the match screen cannot be made");
  if (mSession.resumed()) {
    // The move list comes next: the match is played through it, quietly, as fast as it goes.
    mResumedAll = false;
    mCatchingUp = true;
    mScreen->setQuiet(true);
  }
  eng::log("network: match %s against %s, seed %u, side %d here, turn clock %s", mSetups[0].text.c_str(),
           mSetups[1].text.c_str(), mSetups[0].frame, localSide() + 1, mClockOn ? "on" : "off");
  app::Application::getInstance()->switchScreenWithAni(mScreen);
}

/// The match screen of the two set-ups, whose clock asks this match before every tick.
bool NetworkMatch::makeScreen() {
  const Message& host = mSetups[0];
  const Message& guest = mSetups[1];
  NetworkPlayScreen* screen = NetworkPlayScreen::create(BaseFormationScreen::lineUpOf(1, host.number),
                                                        BaseFormationScreen::lineUpOf(2, guest.number), host.text,
                                                        guest.text, localSide());
  if (!screen) return false;
  screen->retain();
  screen->setMatchSeed(host.frame);
  screen->matchClock().setBeforeTick([this](long tick) { beforeTick(tick); });
  mScreen = screen;
  mRing.detach();
  mRingAttached = false;
  mWaitingLabel = nullptr;
  return true;
}

// --- play, frame by frame ------------------------------------------------------------------------

void NetworkMatch::playFrame() {
  if (screenLeft()) return leaveOnPurpose();
  if (mSession.takeReturn()) sendHistory();
  // This device's launch first: a pass that crosses it is known for one when it comes.
  sendNewLaunches();
  // What has come is taken before anything else: the last move's end may arrive just before
  // its sender goes.
  takeMessages();
  if (mOver) return;
  settleMoveEnd();
  if (mAtMoveEnd) resolveMoveEnd();
  if (mOver) return;
  if (mScreen->state() == 2 && !mAtMoveEnd && !mMatchEnded) return endMatch();
  if (mSession.phase() == LockstepSession::Phase::Closed) {
    return abandon(localSide(), "the connection was given up: " + mSession.failure());
  }
  if (waitForReturn()) {
    allowLocalMove();
    if (!mOver) leaveAfterMoves();
    return;
  }
  runClock();
  drawClock();
  allowLocalMove();
  if (turnOpen()) ++mTurnFrames;
  catchUp();
  if (mOver) return;
  if (mSettings.autoplay) autoplay();
  leaveAfterMoves();
}

/// The pause dialog's yes took the match screen away (nothing else does while it plays).
bool NetworkMatch::screenLeft() const {
  if (mScreen->matchFrame() < 0 || mMatchEnded) return false;
  const std::vector<BaseScreen*>& screens = app::Application::getInstance()->getScreens();
  return std::find(screens.begin(), screens.end(), mScreen) == screens.end();
}

void NetworkMatch::leaveOnPurpose() {
  eng::log("network: this player left the match: the match is over, abandoned by side %d", localSide() + 1);
  mScreen->abandonMatch(localSide());
  mSession.leave();
  mOver = mFailed = true;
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
      if (takeMove(m, history)) mQueue.push_back(m);
      return;
    case MessageKind::ClockPass: {
      if (isHost()) return refuse("a clock pass from the side that does not keep the clock");
      // The host passed a turn whose launch this device had made: the host's word holds.
      const bool launchedThisTurn = !mHistory.empty() && mHistory.back().kind == MessageKind::Move &&
                                    mHistory.back().turn == m.turn && sideOfDisc(mHistory.back().disc) == localSide();
      if (!history && launchedThisTurn && m.turn == mTurnNumber) return rewind(m.turn);
      if (!history && m.turn != expectedTurn()) {
        return refuse("a clock pass of turn " + std::to_string(m.turn) + " at turn " + std::to_string(expectedTurn()));
      }
      mQueue.push_back(m);
      return;
    }
    case MessageKind::MoveEnd:
      if (history) return;
      if (isHost() && m.turn < mTurnNumber && mPassedTurns.count(m.turn) > 0) {
        eng::log("network: the end of move %u came after its time ran out; dropped", m.turn);
        return;
      }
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

/// Whether the other player's launch may wait in the queue: of the turn after what the queue
/// and the match hold, by the other side. The host drops, without more ado, a launch of a turn
/// whose time ran out before it came: the guest takes the pass.
bool NetworkMatch::takeMove(const Message& m, bool history) {
  if (history) return true;
  const uint32_t expected = expectedTurn();
  if (isHost() && m.turn < expected && mPassedTurns.count(m.turn) > 0) {
    eng::log("network: a launch of turn %u came after its time ran out; dropped", m.turn);
    return false;
  }
  if (m.turn != expected) {
    refuse("a move of turn " + std::to_string(m.turn) + " at turn " + std::to_string(expected));
    return false;
  }
  if (sideOfDisc(m.disc) != remoteSide()) {
    refuse("a move of disc " + std::to_string(m.disc) + ", not the other side's");
    return false;
  }
  return true;
}

/// The turn the other player's next launch or pass must be of: past what the queue holds, past
/// the launch or pass last made, and past the move list being played through.
uint32_t NetworkMatch::expectedTurn() const {
  if (!mQueue.empty()) return mQueue.back().turn + 1;
  uint32_t turn = std::max(mTurnNumber, mResumeTurn);
  if (!mHistory.empty()) turn = std::max(turn, mHistory.back().turn + 1);
  return turn;
}

/// Every launch this device's player made goes to the other; those made from the queue are in
/// the history already.
void NetworkMatch::sendNewLaunches() {
  const auto& launches = mScreen->matchRecord().launches;
  while (mSentLaunches < launches.size()) {
    const MatchRecord::Launch& l = launches[mSentLaunches++];
    if (mQueuedLaunches > 0) {
      --mQueuedLaunches;
      continue;
    }
    Message move = net::simple(MessageKind::Move);
    move.turn = mTurnNumber;
    move.frame = static_cast<uint32_t>(l.frame);
    move.disc = static_cast<uint8_t>(l.disc);
    move.vx = l.vx;
    move.vy = l.vy;
    mHistory.push_back(move);
    mSession.send(move);
  }
}

/// The local player may touch their discs: their turn is open here, nothing waits to be
/// played through, the other player is there, and the clock has time left.
void NetworkMatch::allowLocalMove() {
  const bool ours = mScreen->turn() == localSide() && mQueue.empty() && !behind();
  const bool timeLeft = !mClockOn || steadySeconds() - mTurnStartedAt < mSettings.turnSeconds;
  mScreen->setLocalMayMove(!mOver && turnOpen() && ours && timeLeft && mSession.awaySeconds() <= 0);
}

/// A player who came back (or took the host's pass over a launch of theirs) plays the match
/// through from its move list as fast as the machine allows: many ticks a frame, drawn once a
/// frame and without their sounds; then on at the match's pace.
void NetworkMatch::catchUp() {
  if (!mCatchingUp) return;
  if (!behind()) {
    eng::log("network: caught up with the match: %ld ticks in %ld frames", mCatchUpTicks, mCatchUpFrames);
    mCatchingUp = false;
    mScreen->setQuiet(false);
    return;
  }
  // Not before the match's start sequence, nor while the game is paused (a minimised window).
  if (mScreen->matchFrame() < 0 || !eng::Director::getInstance()->isAnimating()) return;
  const double until = steadySeconds() + kCatchUpFrameSeconds;
  long ran = 0;
  while (behind() && !mOver && mScreen->matchClock().runTicks(1) == 1) {
    if (++ran >= kCatchUpTicksPerFrame && steadySeconds() >= until) break;
  }
  if (ran == 0) return;  // the move list is still on its way
  mCatchUpTicks += ran;
  ++mCatchUpFrames;
}

// --- before each tick ----------------------------------------------------------------------------

void NetworkMatch::beforeTick(long tick) {
  const bool run = mayRunTick(tick);
  MatchClock& clock = mScreen->matchClock();
  clock.holdAt(run ? -1 : tick);
  // The frames that go by while held are not owed to the match: it goes on at its pace.
  if (!run) clock.dropTimeOwed();
}

/// Whether tick `tick` may run: not while the hashes of a move's end are compared, nor while
/// the other player is away, nor while a turn is open. A turn stands still where it opened, on
/// both devices, until its launch or its pass: the launch is made at this same tick on both,
/// and the host's pass leaves nothing to undo. A rolling move, and the banners before the
/// kick-off, run. A match that ended plays its end; one that was abandoned stands.
bool NetworkMatch::mayRunTick(long tick) {
  if (mOver) return !mFailed;
  sendNewLaunches();
  settleMoveEnd();
  if (mAtMoveEnd || mSession.awaySeconds() > 0) return false;
  if (!turnOpen()) return true;
  return makeQueued(tick);
}

bool NetworkMatch::turnOpen() const { return mScreen->state() == 1 && !mScreen->isMoveRolling() && !mAtMoveEnd; }

/// Makes what the queue holds for the open turn: passes, then a launch, which must fall on this
/// tick. False (hold) when the turn is still open.
bool NetworkMatch::makeQueued(long tick) {
  while (turnOpen() && !mQueue.empty()) {
    const Message next = mQueue.front();
    mQueue.pop_front();
    if (next.kind == MessageKind::ClockPass) {
      passTurn(false);
      continue;
    }
    if (tick != static_cast<long>(next.frame) || !mScreen->replayLaunch(next.disc, b2Vec2(next.vx, next.vy))) {
      refuse("a launch of disc " + std::to_string(next.disc) + " at frame " + std::to_string(next.frame) +
             " that cannot be made at frame " + std::to_string(tick));
      return false;
    }
    mHistory.push_back(next);
    ++mQueuedLaunches;
  }
  return !turnOpen();
}

// --- the end of a move ---------------------------------------------------------------------------

void NetworkMatch::settleMoveEnd() {
  if (mScreen->takeMoveEnded()) endOfMove();
}

void NetworkMatch::endOfMove() {
  mHash = mScreen->stateHash();
  eng::log("network: move %u ended %d : %d, pitch %016" PRIx64, mTurnNumber, mScreen->score1(), mScreen->score2(), mHash);
  if (behind()) return nextTurn();  // the other device has long passed it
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
  mPassedTurns.insert(mTurnNumber);
  if (send) mSession.send(pass);
  mScreen->passTurn();
  nextTurn();
}

/// The host passed turn `passedTurn` before this device's launch of it reached the host, which
/// dropped it: the match is played again from its move list with the pass in that launch's
/// place, in a new screen, up to where the host stands. The old screen's record is not the
/// match's and is not kept.
void NetworkMatch::rewind(uint32_t passedTurn) {
  eng::log("network: turn %u: the host's clock passed it before our launch reached the host: taking the pass",
           passedTurn);
  std::deque<Message> moves(mHistory.begin(), mHistory.end() - 1);
  Message pass = net::simple(MessageKind::ClockPass);
  pass.turn = passedTurn;
  moves.push_back(pass);
  NetworkPlayScreen* old = mScreen;
  old->matchClock().setBeforeTick(nullptr);
  old->matchClock().holdAt(-1);
  old->setReplaying(true);
  if (!makeScreen()) {
    mScreen = old;
    return abandon(localSide(), "the match screen cannot be made again");
  }
  mQueue = std::move(moves);
  mHistory.clear();
  mPassedTurns.clear();
  mSentLaunches = 0;
  mQueuedLaunches = 0;
  mTurnNumber = 0;
  mResumeTurn = passedTurn + 1;
  mAtMoveEnd = mHaveOtherEnd = mHaveState = false;
  mClockTurn = UINT32_MAX;
  mCatchingUp = true;
  mCatchUpTicks = mCatchUpFrames = 0;
  mScreen->setQuiet(true);
  // In place of the old screen at once: the same pitch, played through again.
  app::Application* manager = app::Application::getInstance();
  manager->switchScreenWithAni(mScreen, -1, true);
  manager->finishScreen(old);
  old->release();
}

// --- the turn clock, and what tests do ----------------------------------------------------------

/// The clock starts when a turn opens on this device; the host passes a turn that ran out
/// (the other side's a little later, for its launch on the way).
void NetworkMatch::runClock() {
  if (!mClockOn || !turnOpen() || behind()) return;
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
  if (!mClockOn || !turnOpen() || behind() || mClockTurn != mTurnNumber) return mRing.hide();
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
  if (!turnOpen() || mScreen->turn() != localSide() || behind() || !mQueue.empty() || mTurnFrames < kAutoplayFrames ||
      steadySeconds() - mTurnOpenedAt < kAutoplaySeconds || mSession.awaySeconds() > 0) {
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

/// Tests (--leave-after N, --leave-when-away): Back once N moves have ended, or once the other
/// player has been away a second, as the player's button, and the pause dialog's yes once it
/// has popped in (on the frame clock, while the match's ticks stand still). --pause-after N:
/// Back once N moves have ended, and the question left open for the rest of the match.
void NetworkMatch::leaveAfterMoves() {
  if (mSettings.pauseAfterMoves >= 0 && mTurnNumber >= static_cast<uint32_t>(mSettings.pauseAfterMoves) &&
      mScreen->state() == 1 && !behind()) {
    mSettings.pauseAfterMoves = -1;
    mScreen->btBackClick();
    const bool up = !app::Application::getInstance()->mDialogs.empty();
    eng::log("network: Back pressed after %u moves: %s", mTurnNumber, up ? "the pause dialog is up" : "no dialog");
    return;
  }
  if (mConfirmLeave) {
    const std::vector<BaseDialog*>& dialogs = app::Application::getInstance()->mDialogs;
    auto* pause = dialogs.empty() ? nullptr : dynamic_cast<DialogPauseGame*>(dialogs.back());
    if (!pause || pause->getNumberOfRunningActions() > 0) return;
    mConfirmLeave = false;
    eng::log("network: the pause dialog is up: yes");
    pause->btYesClick();
    return;
  }
  const bool movesDone =
      mSettings.leaveAfterMoves >= 0 && mTurnNumber >= static_cast<uint32_t>(mSettings.leaveAfterMoves);
  const bool away = mSettings.leaveWhenAway && mSession.awaySeconds() >= 1.0;
  if (!(movesDone || away) || mScreen->state() != 1 || behind()) return;
  mSettings.leaveAfterMoves = -1;
  mSettings.leaveWhenAway = false;
  mConfirmLeave = true;
  mScreen->btBackClick();
}

// --- coming and going ----------------------------------------------------------------------------

/// While the other player is away the match stands still (its ticks are held) under "Waiting
/// for the other player…" and a countdown; past the grace the match ends, abandoned by them.
bool NetworkMatch::waitForReturn() {
  const double away = mSession.awaySeconds();
  if (away <= 0) {
    if (mWaitingLabel) mWaitingLabel->setVisible(false);
    mWaitLogged = false;
    return false;
  }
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
