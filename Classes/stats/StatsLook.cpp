/*
 * Builds labels and side headings for the statistics' screens and turns byte colours into float
 * ones. addSide places a flag and then hands the name to addText, so both share the same width
 * limit and stretch correction. Nodes are added to the parent they are given, at z-order 2.
 */
#include "stats/StatsLook.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/Util.h"

// These colours are passed by const reference, kWhite even as a default argument; before C++17
// that needed a definition outside the class to link.
constexpr eng::Color4B StatsLook::kWhite;
constexpr eng::Color4B StatsLook::kSide1;
constexpr eng::Color4B StatsLook::kSide2;
constexpr eng::Color4B StatsLook::kLeader;
constexpr eng::Color4B StatsLook::kMean;
constexpr eng::Color4B StatsLook::kWon;
constexpr eng::Color4B StatsLook::kLost;
constexpr eng::Color4F StatsLook::kTrack;

namespace {

constexpr float kFlagScale = 0.32f;
constexpr float kFlagGap = 10.0f;
constexpr float kNameWidth = 210.0f;  // a long name is made smaller rather than run into the score

}  // namespace

eng::Color4F StatsLook::fill(const eng::Color4B& c) {
  return eng::Color4F(static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                      static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f);
}

eng::Label* StatsLook::addText(eng::Node* parent, const std::string& text, const eng::Vec2& at, float size, bool bold,
                               const eng::Vec2& anchor, const eng::Color4B& colour, float width) {
  eng::Label* label = eng::Label::createWithTTF(text, bold ? kBoldFont : kFont, size);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  label->setTextColor(colour);
  const float natural = label->getContentSize().width;
  // Only ever shrinks: a name 280 wide with a limit of 210 gets scale 0.75, a shorter one keeps
  // its size.
  if (width > 0 && natural > width) label->setScale(width / natural);
  Util::reScaleSprite(label);
  parent->addChild(label, 2);
  return label;
}

void StatsLook::addSide(eng::Node* parent, const std::string& avatar, const std::string& name, const eng::Vec2& at,
                        bool toTheLeft, const eng::Color4B& colour) {
  // x is the edge still free. With at.x 100 and a flag 200 wide, half is 32: the flag is centred
  // at 132 and the name starts at 174, or at 68 and ending at 26 when toTheLeft. Without an avatar
  // the name takes the edge itself.
  float x = at.x;
  if (!avatar.empty()) {
    eng::Sprite* flag = eng::Sprite::create(avatar);
    const float half = flag->getContentSize().width * kFlagScale / 2;
    flag->setPosition(eng::Vec2(toTheLeft ? x - half : x + half, at.y));
    flag->setScale(kFlagScale);
    Util::reScaleSprite(flag);
    parent->addChild(flag, 2);
    x += (toTheLeft ? -1.0f : 1.0f) * (2 * half + kFlagGap);
  }
  addText(parent, name, eng::Vec2(x, at.y), kHeadingSize, true, eng::Vec2(toTheLeft ? 1.0f : 0.0f, 0.5f), colour,
          kNameWidth);
}
