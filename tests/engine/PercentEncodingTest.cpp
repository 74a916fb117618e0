// Percent-encoding: what a file URI or a mail link keeps as it is and what it writes as %XX, so
// a data folder named with spaces, '?', '#' or '%' opens as the folder it is.
#include "engine/PercentEncoding.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
  const char* text;
  const char* alsoKept;
  const char* encoded;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.text; }

class PercentEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PercentEncodingTest, KeepsTheUnreservedAndEncodesTheRest) {
  EXPECT_EQ(GetParam().encoded, eng::percentEncoded(GetParam().text, GetParam().alsoKept));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentEncodingTest,
    ::testing::Values(EncodingCase{"Az09-_.~", "", "Az09-_.~"},
                      EncodingCase{"/home/a b/settings.db", "/", "/home/a%20b/settings.db"},
                      EncodingCase{"/x?mode=ro#1%", "/", "/x%3Fmode%3Dro%231%25"},
                      EncodingCase{"a/b", "", "a%2Fb"},
                      EncodingCase{"B\xE1\xBA\xA1n th\xE1\xBA\xAFng!", "", "B%E1%BA%A1n%20th%E1%BA%AFng%21"}));

}  // namespace
