// Where the program looks for its assets when no --assets is given.
#include "app/InstallLayout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A case lists in `folders` everything that exists under the root, so a program folder left out of
// it is a folder that isn't there.
struct LayoutCase {
  const char* name;
  std::vector<const char*> folders;  // made under a fresh root
  const char* program;               // folder of the program, under the root
  const char* expected;              // folder found, under the root ("" for none)
};
// GoogleTest finds this by argument-dependent lookup and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class InstallLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(InstallLayoutTest, FindsTheAssetsBesideTheProgram) {
  const LayoutCase& c = GetParam();
  // The process id and case name keep test processes running side by side out of each other's
  // folders.
  fs::path root = fs::path(::testing::TempDir()) / ("brimzel-layout-" + std::to_string(::getpid()) + c.name);
  fs::remove_all(root);
  for (const char* folder : c.folders) fs::create_directories(root / folder);
  std::string found = InstallLayout::assetsFolderFor((root / c.program).string());
  // An empty `expected` must stay "": joined to the root it would ask for the root itself. The
  // comparison is of text, so the expected path is normalized first.
  EXPECT_EQ(found, *c.expected ? (root / c.expected).lexically_normal().string() : "");
  fs::remove_all(root);
}

// In "installed_wins" both layouts exist and share/brimzel is expected over assets; in "neither" a
// share folder alone isn't enough.
INSTANTIATE_TEST_SUITE_P(
    Layouts, InstallLayoutTest,
    ::testing::Values(
        LayoutCase{"installed", {"usr/games", "usr/share/brimzel"}, "usr/games", "usr/share/brimzel"},
        LayoutCase{"installed_bin", {"opt/b/bin", "opt/b/share/brimzel"}, "opt/b/bin", "opt/b/share/brimzel"},
        LayoutCase{"build_tree", {"build/app", "build/assets"}, "build/app", "build/assets"},
        LayoutCase{"installed_wins", {"x/games", "x/share/brimzel", "x/assets"}, "x/games", "x/share/brimzel"},
        LayoutCase{"neither", {"lonely/games", "lonely/share/other"}, "lonely/games", ""},
        LayoutCase{"program_gone", {}, "nowhere/games", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(InstallLayout, AnOptionWinsAndAnEmptyProgramFolderFindsNothing) {
  EXPECT_EQ(InstallLayout::assetsFolder("/some/where", "/fallback"), "/some/where");
  EXPECT_EQ(InstallLayout::assetsFolderFor(""), "");
}

}  // namespace
