// Room codes: what a player types reads as the code, and a code names its server.
#include <gtest/gtest.h>

#include <set>

#include "engine/net/RoomCode.h"

using net::RoomCode;

// A code carries its server's index, which can be read back only with the same number of servers.
// Every index is tried for each count, for example 0 to 6 of 7.
TEST(RoomCode, ACodeNamesTheServerThatMadeIt) {
  for (int servers : {1, 2, 3, 7, 24}) {
    for (int index = 0; index < servers; ++index) {
      const std::string code = RoomCode::make(index, servers);
      EXPECT_EQ(code.size(), 6u);
      EXPECT_EQ(RoomCode::normalise(code), code);
      EXPECT_EQ(RoomCode::serverOf(code, servers), index) << code << " of " << servers;
    }
  }
}

TEST(RoomCode, TypedTextReadsAsACodeOrNothing) {
  const struct { const char* typed; const char* code; } cases[] = {
      {"abcdef", "ABCDEF"}, {" ABC-DEF ", "ABCDEF"}, {"abc def", "ABCDEF"}, {"ABCDE", ""},
      {"ABCDEFG", ""}, {"ABCDE1", ""}, {"ABCDEO", ""}, {"ABCDEI", ""}, {"", ""}, {"AB\xc3\xa9" "DEF", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RoomCode::normalise(c.typed), c.code) << "'" << c.typed << "'";
}

TEST(RoomCode, CodesAndTokensDoNotRepeat) {
  std::set<std::string> codes;
  std::set<uint64_t> tokens;
  for (int i = 0; i < 2000; ++i) {
    codes.insert(RoomCode::make(0, 1));
    tokens.insert(RoomCode::makeToken());
  }
  // Up to nine repeats pass, since codes are random; tokens may not repeat at all.
  EXPECT_GT(codes.size(), 1990u);  // 24^6 codes: a repeat in 2,000 is rare
  EXPECT_EQ(tokens.size(), 2000u);
}
