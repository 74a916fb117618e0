// The storing of a match's end (see MatchEndStore.h).
#include "match/MatchEndStore.h"

#include "match/MatchRecorder.h"
#include "stats/CareerStore.h"

bool MatchEndStore::store(MatchRecorder& recorder, int score1, int score2, bool started, bool fromSide2,
                          const Commit& commit) {
  if (!recorder.record().ended) recorder.end(score1, score2);
  eng::Store::Batch career;
  // A reference, taken once the record has its end, so the row below is built from the final
  // score.
  const MatchRecord& record = recorder.record();
  if (!recorder.isReplaying() && started && CareerStore::keepsKind(record.kind)) {
    CareerStore::prepare();
    const CareerMatch row = CareerStore::matchOf(record, CareerStore::now());
    CareerStore::addRow(career, fromSide2 ? row.seenFromSide2() : row);
  }
  const bool stored = commit(career);
  // Runs whatever the commit answered; its failure reaches the caller only through the result.
  recorder.save(started);
  return stored;
}

bool MatchEndStore::commitAlone(const eng::Store::Batch& career) {
  // An empty batch counts as stored, and the store is not touched.
  return career.empty() || eng::Store::getInstance()->commit(career);
}
