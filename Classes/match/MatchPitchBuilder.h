// The building of a match's pitch: the stadium's picture, the score board and the goals, the ten
// discs with their badges, the ball, and the world's bodies made from the shape file, every one
// in the order the match has always made them (the world's order is part of its determinism).
// A part of the match screen: what it builds are the screen's own pieces and world.
#pragma once

#include <box2d/box2d.h>

#include <string>

#include "engine/Geometry.h"
#include "match/MatchPitch.h"

namespace eng {
class Sprite;
}
class BaseLayer;
class BasePlayScreen;

class MatchPitchBuilder {
 public:
  explicit MatchPitchBuilder(BasePlayScreen& match) : mMatch(match) {}

  /// The stadium's picture, drawn at random (the draw goes into the record).
  void createStadium(BaseLayer* layer);
  /// The score board and the two goals' pictures.
  void createBackground(BaseLayer* layer);
  /// The ten discs at their sides' line-ups, each with its badge and its body.
  void createDiscs(BaseLayer* layer);
  /// The ball at the kick-off spot with its body and its look (shadow, trail).
  void createBall(BaseLayer* layer);
  /// The stadium's two bodies and the two goals, after the discs and the ball.
  void addStaticBodies();
  /// A new world with every kept disc, the ball, the stadium and the goals where their pictures
  /// are now (see BasePlayScreen::rebuildWorld).
  void rebuildWorld(const bool keepDisc[MatchPitch::kDiscCount]);
  /// A body of `type` at canvas `position` carrying `sprite`, its fixtures the shape
  /// `shapeName`'s; the ball's sprite makes the screen's ball body and its radius.
  b2Body* bodyFor(eng::Sprite* sprite, const eng::Vec2& position, b2BodyType type, const std::string& shapeName);
  /// Disc `index`'s body (with a sprite), or a bare static body (null sprite: the stadium).
  b2Body* discBodyFor(eng::Sprite* sprite, int index, const eng::Vec2& position, b2BodyType type,
                      const std::string& shapeName);

 private:
  BasePlayScreen& mMatch;
};
