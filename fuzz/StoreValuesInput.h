// One input of the stored-values fuzz target, replayed by the tests on every kept crash input:
// a settings file holding whatever values (any SQLite type, any bytes) under whatever keys, read
// through the store as integers, strings and booleans, written back and read again after a reopen.
#pragma once

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/Store.h"

namespace fuzzinput {

/// One row of the settings table as a damaged or hand-edited file may hold it.
struct StoredValue {
  enum Kind { Integer, Real, Text, Blob, Null };
  Kind kind = Null;
  std::string key;
  std::string bytes;  ///< text or blob
  int64_t integer = 0;
  double real = 0.0;
};

/// Input: records of [kind][key length][key][value length, 2 bytes little-endian][value]. A key
/// never holds a NUL (the store's keys are C strings); an integer or real takes the value's
/// first 8 bytes, little-endian, zero-padded. At most 64 records; a cut record is dropped.
inline std::vector<StoredValue> decodeRecords(const uint8_t* data, size_t size) {
  std::vector<StoredValue> records;
  size_t at = 0;
  while (records.size() < 64 && at + 2 <= size) {
    StoredValue v;
    v.kind = static_cast<StoredValue::Kind>(data[at] % 5);
    const size_t keyLength = data[at + 1];
    at += 2;
    if (at + keyLength + 2 > size) break;
    for (size_t i = 0; i < keyLength; ++i) {
      const char c = static_cast<char>(data[at + i]);
      v.key += c == '\0' ? 'k' : c;
    }
    at += keyLength;
    const size_t valueLength = data[at] | static_cast<size_t>(data[at + 1]) << 8;
    at += 2;
    if (at + valueLength > size) break;
    v.bytes.assign(reinterpret_cast<const char*>(data + at), valueLength);
    at += valueLength;
    uint8_t eight[8] = {};
    std::memcpy(eight, v.bytes.data(), v.bytes.size() < 8 ? v.bytes.size() : 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | eight[i];
    v.integer = static_cast<int64_t>(bits);
    std::memcpy(&v.real, &bits, sizeof v.real);
    if (v.kind == StoredValue::Real && std::isnan(v.real)) v.kind = StoredValue::Null;  // SQLite keeps a NaN as NULL
    records.push_back(v);
  }
  return records;
}

/// Writes the rows as SQLite itself would store them, in a WAL file like the store's own.
inline std::string writeSettingsFile(const std::string& file, const std::vector<StoredValue>& rows) {
  for (const char* end : {"", "-wal", "-shm", "-journal"}) std::remove((file + end).c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot write the fixture file " + file;
  }
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE settings(key TEXT PRIMARY KEY, value); BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
  for (const StoredValue& v : rows) {
    sqlite3_bind_text(insert, 1, v.key.data(), static_cast<int>(v.key.size()), SQLITE_TRANSIENT);
    const int n = static_cast<int>(v.bytes.size());
    switch (v.kind) {
      case StoredValue::Integer: sqlite3_bind_int64(insert, 2, v.integer); break;
      case StoredValue::Real: sqlite3_bind_double(insert, 2, v.real); break;
      case StoredValue::Text: sqlite3_bind_text(insert, 2, v.bytes.data(), n, SQLITE_TRANSIENT); break;
      case StoredValue::Blob: sqlite3_bind_blob(insert, 2, v.bytes.data(), n, SQLITE_TRANSIENT); break;
      case StoredValue::Null: sqlite3_bind_null(insert, 2); break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return "";
}

/// What the store promises for one value read back; "" when it holds.
inline std::string checkRead(eng::Store* store, const StoredValue& v) {
  const char* key = v.key.c_str();
  const int integer = store->getIntegerForKey(key, 7);
  const std::string text = store->getStringForKey(key, "default");
  const bool flag = store->getBoolForKey(key, true);
  const bool has = store->hasKey(key);
  switch (v.kind) {
    case StoredValue::Null:
      if (has || integer != 7 || text != "default" || !flag) return "a NULL value does not read as missing";
      break;
    case StoredValue::Integer: {
      const int64_t clamped = v.integer < INT_MIN ? INT_MIN : v.integer > INT_MAX ? INT_MAX : v.integer;
      if (!has || integer != clamped || flag != (v.integer != 0) || text != std::to_string(v.integer)) {
        return "integer " + std::to_string(v.integer) + " reads as " + std::to_string(integer) + " / '" + text + "'";
      }
      break;
    }
    case StoredValue::Text:
    case StoredValue::Blob:
      if (!has || text != v.bytes) return "text or blob of " + std::to_string(v.bytes.size()) + " bytes reads back changed";
      break;
    case StoredValue::Real:
      if (!has) return "a real value reads as missing";
      break;
  }
  return "";
}

/// The whole round: file, reads, writes, flush, reopen, reads. `folder` is an empty scratch folder.
inline std::string runStoreValues(const uint8_t* data, size_t size, const std::string& folder) {
  const std::vector<StoredValue> records = decodeRecords(data, size);
  std::string fault = writeSettingsFile(folder + "/settings.db", records);
  if (!fault.empty()) return fault;
  std::map<std::string, StoredValue> rows;  // INSERT OR REPLACE: the last record of a key wins
  for (const StoredValue& v : records) rows[v.key] = v;

  eng::Store* store = eng::Store::getInstance();
  if (!store->open(folder)) return "a sound settings file was not used";
  for (const auto& row : rows) {
    fault = checkRead(store, row.second);
    if (!fault.empty()) break;
  }
  // Written back as strings, every value must survive a flush and a reopen byte for byte.
  std::map<std::string, std::string> written;
  for (const auto& row : rows) {
    const std::string text = store->getStringForKey(row.first.c_str()) + row.second.bytes;
    store->setStringForKey(row.first.c_str(), text);
    written[row.first] = text;
  }
  store->flush();
  store->close();
  if (fault.empty() && !store->open(folder)) fault = "the store's own file was not used after a reopen";
  for (const auto& w : written) {
    if (!fault.empty()) break;
    if (store->getStringForKey(w.first.c_str()) != w.second) fault = "a written string came back changed";
  }
  store->close();
  return fault;
}

}  // namespace fuzzinput
