/*
 * Builds reference-counted clubs from plain records and compares records by value. Each create
 * overload fills a ClubRecord, leaves the fields it does not take at their defaults and hands it
 * to the last overload, the one place where a Club is allocated, filled and auto-released.
 */
#include "competition/Club.h"

#include <new>
#include <tuple>

namespace {

// Ties references, so nothing is copied. A field left out here would be ignored by both == and !=.
auto fields(const ClubRecord& r) {
  return std::tie(r.mId, r.mName, r.mLogoFile, r.mScore, r.mCountMatch, r.mCountGoal, r.mGoal1, r.mGoal2, r.mWin,
                  r.mDraw, r.mLost);
}

}  // namespace

bool ClubRecord::operator==(const ClubRecord& other) const { return fields(*this) == fields(other); }

Club* Club::create() { return create(ClubRecord()); }

Club* Club::create(int id, const std::string& name, const std::string& logo, int score, int countMatch,
                   int countGoal, int win, int draw, int lost) {
  ClubRecord record;
  record.mId = id;
  record.mName = name;
  record.mLogoFile = logo;
  record.mScore = score;
  record.mCountMatch = countMatch;
  record.mCountGoal = countGoal;
  record.mWin = win;
  record.mDraw = draw;
  record.mLost = lost;
  return create(record);
}

Club* Club::create(int id, const std::string& name, const std::string& logo, int goal1, int goal2) {
  ClubRecord record;
  record.mId = id;
  record.mName = name;
  record.mLogoFile = logo;
  record.mGoal1 = goal1;
  record.mGoal2 = goal2;
  return create(record);
}

Club* Club::create(const ClubRecord& record) {
  auto* club = new (std::nothrow) Club();
  if (!club) return nullptr;
  club->setRecord(record);
  club->autorelease();
  return club;
}

Club::~Club() = default;
