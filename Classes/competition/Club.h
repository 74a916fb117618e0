// A club or national side of a competition: who it is (id, name, picture) and its record
// (points, matches, goals of the legs, wins, draws, losses), as the season store keeps it.
#pragma once

#include <string>

#include "engine/Ref.h"

/// The plain values of a club. Worker threads work on copies of these (never on Club objects,
/// which are reference-counted and belong to the main thread).
struct ClubRecord {
  int mId = -1;            ///< row of the avatar table it was made from; identifies it in the store
  std::string mName;       ///< shown in tables and headings
  std::string mLogoFile;   ///< its picture, for example "W/Brazil.jpg"
  int mScore = 0;          ///< points: 3 a win, 1 a draw
  int mCountMatch = 0;     ///< match counter (meaning per competition)
  int mCountGoal = 0;      ///< stored and loaded, never changed from 0
  int mGoal1 = 0;          ///< knockout: goals in the first leg; final: goals in the final
  int mGoal2 = 0;          ///< knockout: goals in the second leg
  int mWin = 0;
  int mDraw = 0;
  int mLost = 0;

  /// Results counted: wins, draws and losses (a record read from the store has its counters
  /// bounded by the season check first).
  int played() const { return mWin + mDraw + mLost; }
  bool operator==(const ClubRecord& other) const;
  bool operator!=(const ClubRecord& other) const { return !(*this == other); }
};

class Club : public eng::Ref, public ClubRecord {
 public:
  /// Every field at its initial value. Auto-released; null when it cannot be made.
  static Club* create();
  /// The standings form (league, championship groups); the leg goals stay 0.
  static Club* create(int id, const std::string& name, const std::string& logo, int score, int countMatch,
                      int countGoal, int win, int draw, int lost);
  /// The two-leg form (championship knockout): every standings counter stays 0.
  static Club* create(int id, const std::string& name, const std::string& logo, int goal1, int goal2);
  /// A club holding a copy of `record`.
  static Club* create(const ClubRecord& record);
  ~Club() override;

  const ClubRecord& record() const { return *this; }
  void setRecord(const ClubRecord& record) { static_cast<ClubRecord&>(*this) = record; }
};
