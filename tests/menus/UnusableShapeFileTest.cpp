// A shape file that cannot be used never gives a match without physics: the team selection says
// so, naming the file, and goes back to the menu; the quick start refuses to start.
#include <filesystem>
#include <string>

#include "MenuFixture.h"
#include "common/BinaryRun.h"
#include "common/TempFolder.h"
#include "framework/Toast.h"

namespace {

// Swaps the game's assets folder for a temporary one that differs only in its shape file, then
// tries to start a match from it. The parameterised test does this in process, by tapping play on
// the team selection, and checks the toast, the log and the screen stack. The last test runs the
// game's binary headless and checks its exit status and log. Each test must keep its temporary
// assets alive while the game reads from them, and the fixture puts the real folder back
// afterwards.
const char* const kShapeFile = "brimzel_list_body.plist";

// The generated assets, every one but the shape file linked, and the shape file as given
// (none at all for an empty text).
class AssetsWithShapeFile {
 public:
  // When no temporary folder could be made, the constructor leaves early and folder() stays empty,
  // so a test asserts on folder() before using it.
  explicit AssetsWithShapeFile(const std::string& shapeFile) {
    if (mFolder.path().empty()) return;
    for (const auto& entry : std::filesystem::directory_iterator(BRIMZEL_ASSETS_DIR)) {
      // Leaving out the link matters for the write below: writing through a link of that name
      // would change the real asset.
      if (entry.path().filename() == kShapeFile) continue;
      std::filesystem::create_symlink(entry.path(), mFolder.file(entry.path().filename().string()));
    }
    if (!shapeFile.empty()) mFolder.write(kShapeFile, shapeFile);
  }
  const std::string& folder() const { return mFolder.path(); }

 private:
  TempFolder mFolder{"assets"};
};

// The radius is pasted in as text, so a case can give a number such as 1e30 just as a file would
// spell it. The only body is 'ball', so a usable radius still gives a file that lacks 'stadium'.
std::string plistWithBall(const std::string& radius) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>bodies</key><dict>"
         "<key>ball</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array>"
         "<dict><key>density</key><real>1</real><key>friction</key><real>0.2</real><key>restitution</key>"
         "<real>0.5</real><key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>"
         "<key>radius</key><real>" + radius + "</real><key>position</key><string>{0,0}</string></dict></dict>"
         "</array></dict></dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
         "<key>ptm_ratio</key><real>32</real></dict></dict></plist>\n";
}

struct ShapeCase {
  const char* name;
  std::string file;    // "" for no file at all
  // Must occur exactly once in the log after the tap on play, so a repeated report fails the test
  // as much as a silent one.
  const char* logged;  // part of the loader's line
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const ShapeCase kShapeCases[] = {
    {"HugeRadius", plistWithBall("1e30"), "circle radius 1e+30"},
    {"OnlyTheBall", plistWithBall("18"), "no body 'stadium', which the match builds"},
    {"NotXml", "not a shape file", "malformed XML"},
    {"Missing", "", kShapeFile},
};

class UnusableShapeFileTest : public MenuFixture, public ::testing::WithParamInterface<std::tuple<ShapeCase, int>> {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // A toast still queued from an earlier test could otherwise be taken for this one's notice.
    Toast::clearQueue();
  }
  void TearDown() override {
    // By now the test body's assets object is destroyed, so the folder setting must not keep
    // naming its path for later tests.
    eng::Files::setAssetsFolder(BRIMZEL_ASSETS_DIR);
    MenuFixture::TearDown();
  }
};

TEST_P(UnusableShapeFileTest, TeamSelectionNamesTheFileAndGoesBackToTheMenu) {
  const ShapeCase& c = std::get<0>(GetParam());
  const int gameType = std::get<1>(GetParam());
  AssetsWithShapeFile assets(c.file);
  ASSERT_FALSE(assets.folder().empty());
  eng::Files::setAssetsFolder(assets.folder());
  pushMenu();
  MenuScreen::mGameType = gameType;
  application()->switchScreen(SelectTeamScreen::create(Easy));
  runSeconds(0.1);
  // Drops what was logged while the screens opened, so the count below covers the tap on play
  // alone.
  clearLog();

  tap(kPlay);
  runSeconds(0.1);
  auto* toast = dynamic_cast<Toast*>(application()->getChildByTag(Toast::kTag));
  ASSERT_NE(nullptr, toast) << "no notice";
  EXPECT_EQ(std::string("The match cannot start: the pitch file ") + kShapeFile + " cannot be used.", toast->mText);
  EXPECT_EQ(1, countLog(c.logged)) << c.logged;
  // The toast is read first, 0.1 s after the tap; the screen stack is judged only at 0.6 s, when
  // the menu alone must remain.
  runSeconds(0.5);
  EXPECT_EQ("MenuScreen", stack()) << "no match was pushed, the team selection went";
  EXPECT_EQ("", dialogs());
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableShapeFileTest,
                         ::testing::Combine(::testing::ValuesIn(kShapeCases), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<ShapeCase, int>>& testCase) {
                           // Joins both parameters into a unique name of letters only, as
                           // GoogleTest requires, for example HugeRadiusTwoPlayers.
                           return std::string(std::get<0>(testCase.param).name) +
                                  (std::get<1>(testCase.param) == 0 ? "AgainstTheComputer" : "TwoPlayers");
                         });

// The quick start once played a match whose discs passed through the walls.
TEST(UnusableShapeFileQuickStart, RefusesToStartWithStatusOne) {
  AssetsWithShapeFile assets(plistWithBall("1e30"));
  ASSERT_FALSE(assets.folder().empty());
  TempFolder folder("shape-quick-start");
  // The value given to --match and the scene name expected in the log, which differ for the
  // computer: "computer" opens "computer-normal".
  const std::pair<const char*, const char*> kinds[] = {{"two-player", "two-player"}, {"computer", "computer-normal"}};
  for (const auto& [kind, scene] : kinds) {
    SCOPED_TRACE(kind);
    const binaryrun::Result run = binaryrun::run(
        folder, binaryrun::headless(folder, {"--frames", "600", "--match", kind, "--assets", assets.folder()}));
    EXPECT_EQ(1, run.status) << run.describe() << "\n" << run.output;
    EXPECT_NE(std::string::npos, run.log.find(std::string("shape file ") + kShapeFile + ": body 'ball'")) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("scene " + std::string(scene) + " could not be opened")) << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("exit 0")) << run.log;
  }
}

}  // namespace
