/*
 * Keeps one rotating sprite per disc and switches their visibility by side. create must come
 * first, with every disc present; until then the other methods find null entries and do nothing.
 * The sprites are held as plain pointers, while each action is retained and so has to be given
 * back through release.
 */
#include "match/MatchMarkers.h"

#include "engine/Action.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sprite.h"
#include "resources/Res.h"

MatchMarkers::~MatchMarkers() { release(); }

void MatchMarkers::create(eng::Node* layer, eng::Sprite* const discs[MatchPitch::kDiscCount]) {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    auto* marker = eng::Sprite::create(Res::getImg(Img::SelectPlayer));
    marker->setVisible(false);
    marker->setPosition(discs[i]->getPosition());
    layer->addChild(marker, 0);
    mSelectMarkers[i] = marker;
    // A second create would otherwise leak the reference taken by the first.
    if (mMarkerActions[i]) mMarkerActions[i]->release();
    mMarkerActions[i] = eng::RepeatForever::create(eng::RotateBy::create(8.0f, 360.0f));
    mMarkerActions[i]->retain();
    marker->runAction(mMarkerActions[i]);
  }
}

void MatchMarkers::showSide(int turn) {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (!mSelectMarkers[i]) continue;
    const bool mine = turn == 0 ? MatchPitch::isSide1Disc(i) : !MatchPitch::isSide1Disc(i);
    mSelectMarkers[i]->setVisible(mine);
  }
}

void MatchMarkers::hideExcept(int first, int last, int keep) {
  // last is capped at kDiscCount, but first is not checked and must be 0 or more.
  for (int i = first; i < last && i < MatchPitch::kDiscCount; ++i) {
    if (i != keep && mSelectMarkers[i]) mSelectMarkers[i]->setVisible(false);
  }
}

void MatchMarkers::follow(int disc, const eng::Vec2& position) {
  if (eng::Sprite* ring = marker(disc)) ring->setPosition(position);
}

void MatchMarkers::stop() {
  for (eng::Sprite* marker : mSelectMarkers) {
    if (marker) marker->stopAllActions();
  }
}

// Nulling each entry makes a repeated call harmless, such as the destructor's after an explicit
// one.
void MatchMarkers::release() {
  for (eng::Action*& action : mMarkerActions) {
    if (action) action->release();
    action = nullptr;
  }
}

eng::Sprite* MatchMarkers::marker(int disc) const {
  return disc >= 0 && disc < MatchPitch::kDiscCount ? mSelectMarkers[disc] : nullptr;
}
