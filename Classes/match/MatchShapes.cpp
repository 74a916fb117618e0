/*
 * Loads the shape file and checks up front that it holds the six bodies named in load, so a bad
 * file shows before any body is built. When load returns false, unusableNotice gives the text for
 * the player.
 */
#include "match/MatchShapes.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "match/MatchPhysics.h"
#include "resources/Res.h"

MatchShapes::MatchShapes() : mShapeCache(MatchPhysics::kPtm) {}

bool MatchShapes::load() {
  static const char* const kBodies[] = {"stadium", "stadium2", "goal_l", "goal_r", "ball", "player"};
  // Only success is remembered: a call after a failure reads the file again.
  if (mShapesUsable) return true;
  const std::string file = Res::getString(Text::ShapeFile);
  if (!mShapeCache.addShapesWithFile(eng::Files::fullPathForAsset(file))) return false;
  for (const char* body : kBodies) {
    if (!mShapeCache.hasShape(body)) {
      eng::log("shape file %s: no body '%s', which the match builds", file.c_str(), body);
      return false;
    }
  }
  mShapesUsable = true;
  return true;
}

std::string MatchShapes::unusableNotice() {
  const std::string file = Res::getString(Text::ShapeFile);
  // A language argument of 0 selects the Vietnamese sentence.
  const bool english = Res::languageArgument(eng::Director::getInstance()->getCurrentLanguageCode()) != 0;
  return english ? "The match cannot start: the pitch file " + file + " cannot be used."
                 : "Không thể bắt đầu trận đấu: không dùng được tệp sân " + file + ".";
}
