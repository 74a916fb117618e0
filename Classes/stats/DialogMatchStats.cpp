/*
 * Builds the dialog that sets the two sides of one match against each other. create copies the
 * record and works out its figures, and init then lays out the heading, the bars, the pitch with
 * its arrows and the list of goals by disc, all from those stored figures. When the record has no
 * facts, the figures that need them show a dash and an empty track, and the list of goals gives
 * way to a note.
 */
#include "stats/DialogMatchStats.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Util.h"
#include "resources/Res.h"
#include "stats/StatsLook.h"
#include "stats/StatsWords.h"

namespace {

// The bars: both sides meet at kMiddle; a whole bar is kHalf long.
constexpr float kMiddle = 425.0f;
constexpr float kHalf = 185.0f;
// The track runs from 425 - 185 = 240 to 610, so the numbers stand 10 units clear of it on both
// sides.
constexpr float kLeft = 230.0f, kRight = 620.0f;  // the numbers' inner edges, beside the bars
// Eight figures fill the rows from 520 down to 520 - 7 * 54 = 142, which leaves the close button
// at 78 free. Another figure would need a smaller gap.
constexpr float kFirstRow = 520.0f, kRowGap = 54.0f;
constexpr float kBarHeight = 16.0f;
// The small pitch: the match's own stadium picture (1200 x 720) at this scale.
constexpr float kPitchScale = 0.28f;
const eng::Vec2 kPitchCentre(902.0f, 430.0f);

std::string number(int value) { return std::to_string(value); }

std::string withUnit(float value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", static_cast<double>(value), unit);
  return text;
}

std::string percent(float share) {
  char text[16];
  // Adding a half before the cast rounds to the nearest whole: 0.666 becomes 67.1 and shows as 67.
  std::snprintf(text, sizeof text, "%d %%", static_cast<int>(share * 100.0f + 0.5f));
  return text;
}

/// One figure of the panel: its name, both sides' shares of the bar and their texts.
struct Figure {
  const char* name;
  float share1, share2;
  std::string text1, text2;
  bool known;
};

// Turns two values into shares of their sum, so 3 and 1 fill 0.75 and 0.25 of their halves. When
// both are zero the shares stay 0, which avoids dividing by zero and draws no length of bar.
// Shares that already add up to 1, as those of possession do, come through unchanged.
Figure counted(const char* name, float v1, float v2, const std::string& t1, const std::string& t2, bool known = true) {
  const float sum = v1 + v2;
  return Figure{name, sum > 0 ? v1 / sum : 0.0f, sum > 0 ? v2 / sum : 0.0f, t1, t2, known};
}

}  // namespace

DialogMatchStats* DialogMatchStats::create(const MatchRecord& record, const std::string& name1,
                                           const std::string& name2) {
  auto* dialog = new DialogMatchStats();
  // The dialog keeps its own copies, so the caller's record need not outlive it. They are set
  // before finishCreate because init and its helpers read them.
  dialog->mRecord = record;
  dialog->mStats = MatchStats::of(record);
  dialog->mName1 = name1;
  dialog->mName2 = name2;
  return finishCreate(dialog);
}

DialogMatchStats::~DialogMatchStats() = default;

bool DialogMatchStats::init() {
  if (!BaseDialog::init()) return false;
  addBackground(Res::getImg(Img::BgGame));
  auto* panel = eng::Sprite::create(Res::getImg(Img::PremierBg));
  panel->setPosition(eng::Vec2(600, 360));
  panel->setOpacity(240);
  addChild(panel);
  addHeading();
  addBars();
  addPitch();

  auto* close = eng::MenuItemImage::create(StatsLook::kClosePicture, StatsLook::kClosePressedPicture,
                                           [this](eng::Node*) { btCloseClick(); });
  close->setPosition(eng::Vec2(600, 78));
  Util::reScaleSprite(close);
  addButtons({close});
  return true;
}

void DialogMatchStats::addHeading() {
  const StatsWords& w = StatsWords::current();
  StatsLook::addText(this, w.matchTitle, eng::Vec2(600, 640), StatsLook::kTitleSize, true);
  char score[32];
  std::snprintf(score, sizeof score, "%d  :  %d", mStats.side(1).goals, mStats.side(2).goals);
  StatsLook::addText(this, score, eng::Vec2(kMiddle, 578), StatsLook::kHeadingSize, true);
  StatsLook::addSide(this, mRecord.avatar1, mName1, eng::Vec2(kMiddle - kHalf - 70, 578), false, StatsLook::kSide1);
  StatsLook::addSide(this, mRecord.avatar2, mName2, eng::Vec2(kMiddle + kHalf + 70, 578), true, StatsLook::kSide2);
}

void DialogMatchStats::addBars() {
  const StatsWords& w = StatsWords::current();
  const MatchStats::Side& a = mStats.side(1);
  const MatchStats::Side& b = mStats.side(2);
  const bool facts = mStats.withFacts;
  const std::string none = "-";
  auto known = [facts, &none](int value) { return facts ? number(value) : none; };
  // The order here is the order on the screen. Moves and the fastest launch come from the
  // launches, so they leave `known` at its default; the others pass `facts`, since without facts
  // their zeros would mean nothing.
  const Figure figures[] = {
      counted(w.moves, static_cast<float>(a.moves), static_cast<float>(b.moves), number(a.moves), number(b.moves)),
      counted(w.shots, static_cast<float>(a.shots), static_cast<float>(b.shots), known(a.shots), known(b.shots), facts),
      counted(w.onTarget, static_cast<float>(a.onTarget), static_cast<float>(b.onTarget), known(a.onTarget),
              known(b.onTarget), facts),
      counted(w.touches, static_cast<float>(a.touches), static_cast<float>(b.touches), known(a.touches),
              known(b.touches), facts),
      counted(w.possession, mStats.possessionShare(1), mStats.possessionShare(2),
              facts ? percent(mStats.possessionShare(1)) : none, facts ? percent(mStats.possessionShare(2)) : none,
              facts),
      counted(w.fouls, static_cast<float>(a.fouls), static_cast<float>(b.fouls), known(a.fouls), known(b.fouls), facts),
      counted(w.fastest, a.fastest, b.fastest, withUnit(a.fastest, "m/s"), withUnit(b.fastest, "m/s")),
      counted(w.longest, a.longest, b.longest, facts ? withUnit(a.longest, "m") : none,
              facts ? withUnit(b.longest, "m") : none, facts),
  };
  // One node draws the bars of all the rows; it is added before the texts.
  auto* bars = eng::DrawNode::create();
  addChild(bars);
  float y = kFirstRow;
  for (const Figure& f : figures) {
    StatsLook::addText(this, f.name, eng::Vec2(kMiddle, y + 22), StatsLook::kSmallSize, false);
    // The track is drawn for an unknown figure as well, so each row keeps its shape, and it goes
    // in before the coloured bars that lie on it.
    bars->drawSolidRect(eng::Vec2(kMiddle - kHalf, y - kBarHeight / 2), eng::Vec2(kMiddle + kHalf, y + kBarHeight / 2),
                        StatsLook::kTrack);
    if (f.known) {
      // Both bars grow outwards from a gap of 4 units around the middle: a share of 0.75 is 138.75
      // long and runs from 284.25 to 423 on the left.
      bars->drawSolidRect(eng::Vec2(kMiddle - 2 - kHalf * f.share1, y - kBarHeight / 2), eng::Vec2(kMiddle - 2, y + kBarHeight / 2),
                          StatsLook::fill(StatsLook::kSide1));
      bars->drawSolidRect(eng::Vec2(kMiddle + 2, y - kBarHeight / 2), eng::Vec2(kMiddle + 2 + kHalf * f.share2, y + kBarHeight / 2),
                          StatsLook::fill(StatsLook::kSide2));
    }
    // The left number is anchored at its right edge and the right one at its left edge, so longer
    // texts grow away from the bars.
    StatsLook::addText(this, f.text1, eng::Vec2(kLeft, y), StatsLook::kSmallSize, true, eng::Vec2(1, 0.5f),
                       StatsLook::kSide1, 110.0f);
    StatsLook::addText(this, f.text2, eng::Vec2(kRight, y), StatsLook::kSmallSize, true, eng::Vec2(0, 0.5f),
                       StatsLook::kSide2, 90.0f);
    y -= kRowGap;
  }
}

void DialogMatchStats::addPitch() {
  // The number in the record is held to the stadiums there are, so one out of range still finds a
  // picture.
  auto* pitch = eng::Sprite::create(Res::getImgStadium(std::clamp(mRecord.pitch, 0, Stadium::Count - 1)));
  pitch->setPosition(kPitchCentre);
  pitch->setScale(kPitchScale);
  pitch->setWideCopyUsed(false);  // a thumbnail: the stands beyond the picture stay with the match
  Util::reScaleSprite(pitch);
  addChild(pitch);
  // The arrows in the pitch picture's own units, which are the match's canvas units.
  auto* arrows = eng::DrawNode::create();
  // As children of the picture the arrows share its place and scale, hence the large sizes: at
  // 0.28 a dot of 22 comes out at about 6.
  pitch->addChild(arrows);
  for (const MatchStats::Goal& goal : mStats.goals) {
    // The colour is that of the side that scored, for an own goal too.
    const eng::Color4F colour = StatsLook::fill(goal.side == 1 ? StatsLook::kSide1 : StatsLook::kSide2);
    if (goal.placed) {
      arrows->drawArrow(goal.from, goal.crossed, 12.0f, 48.0f, colour);
      arrows->drawDot(goal.from, 22.0f, colour);
      // The mark names the disc that touched the ball last, while the arrow starts where the
      // launched disc stood; the two can be different discs.
      if (goal.scorer >= 0) {
        // The scorer's number (1..5 of its side), or the own goal's mark.
        const std::string mark =
            goal.ownGoal ? StatsWords::current().ownGoalMark : std::to_string(MatchPitch::slotOfDisc(goal.scorer) + 1);
        auto* disc = eng::Label::createWithTTF(mark, StatsLook::kBoldFont, 56);
        disc->setPosition(goal.from.x, goal.from.y + 52);
        pitch->addChild(disc);
      }
    } else {
      // Without a launch point there is no start for an arrow, so a dot marks the crossing alone.
      arrows->drawDot(goal.crossed, 22.0f, colour);
    }
  }
  // The list starts 28 units below the picture's lower edge: 430 - 100.8 - 28 = 301.2.
  addGoalsByDisc(kPitchCentre.y - 720 * kPitchScale / 2 - 28);
}

void DialogMatchStats::addGoalsByDisc(float top) {
  const StatsWords& w = StatsWords::current();
  StatsLook::addText(this, w.goalsByDisc, eng::Vec2(kPitchCentre.x, top), StatsLook::kSmallSize, true);
  if (!mStats.withFacts) {
    StatsLook::addText(this, w.notKept, eng::Vec2(kPitchCentre.x, top - 36), StatsLook::kSmallSize, false);
    return;
  }
  float y = top - 36;
  for (int side = 1; side <= 2; ++side) {
    std::string line;
    for (int disc = 0; disc < MatchPitch::kDiscCount; ++disc) {
      if (mStats.goalsByDisc[disc] == 0 || (side == 1) != MatchPitch::isSide1Disc(disc)) continue;
      char item[64];
      // The word itself is the format, so its text in each language has to take exactly one int.
      std::snprintf(item, sizeof item, w.disc, MatchPitch::slotOfDisc(disc) + 1);
      line += (line.empty() ? "" : ",  ") + std::string(item) + " x " + number(mStats.goalsByDisc[disc]);
    }
    // The other side's own goals belong in this side's line, because they count in its score while
    // goalsByDisc leaves them out. A goal with no known toucher is in the score alone.
    const int own = mStats.side(side == 1 ? 2 : 1).ownGoals;
    if (own > 0) line += (line.empty() ? "" : ",  ") + std::string(w.ownGoal) + " x " + number(own);
    if (line.empty()) line = w.noGoals;
    StatsLook::addText(this, line, eng::Vec2(kPitchCentre.x, y), StatsLook::kSmallSize, false, eng::Vec2(0.5f, 0.5f),
                       side == 1 ? StatsLook::kSide1 : StatsLook::kSide2, 330.0f);
    y -= 34;
  }
}

void DialogMatchStats::btCloseClick() {
  // Control goes first, so that a second tap does not close the dialog again.
  disableControl();
  Util::playTouchSound();
  dismiss();
}
