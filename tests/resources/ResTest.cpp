// The resource singleton: language choice, the rows callers depend on, bad indices, team names.
#include "resources/Res.h"

#include "common/LogCapture.h"
#include "engine/Files.h"
#include "resources/ResDefault.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Res::initRes takes zero for Vietnamese and any other number for English, so 1 is just one of
// many values that would select English here.
const int kEnglish = 1;
const int kVietnamese = 0;

using Lookup = std::string (*)(int);

// Reads the argument the way initRes does, non-zero being English; only the failure messages use
// it.
const char* languageName(int english) { return english ? "English" : "Vietnamese"; }

// Runs first in a whole-program run, and alone under ctest: nothing has chosen a language yet.
TEST(Res, LookupsBeforeInitResAreEnglish) {
  // Res::instance belongs to the whole process, and once it exists a language may already have
  // been chosen. The default can then no longer be observed, so the test skips instead of failing
  // for a reason that has nothing to do with Res.
  if (Res::instance != nullptr) {
    GTEST_SKIP() << "another test in this process already created Res; run this test on its own";
  }
  // No initRes comes before this call, so the lookup itself has to set up the tables. The rows
  // checked are ones that differ between the languages: under Vietnamese this text would be "Thoát
  // game?" and the Danger2 sound would be a file name, not empty.
  EXPECT_EQ("Exit game?", Res::getString(Text::ExitGame));
  EXPECT_EQ("W/Japan.jpg", Res::getImgAvatar(Team::Last));
  EXPECT_EQ("W/Southkorea.jpg", Res::getImgAvatarPre(LeagueClub::Last));
  EXPECT_EQ("sound/goal1.mp3", Res::getSound(Snd::Goal));
  EXPECT_EQ("", Res::getSound(Snd::Danger2));
  EXPECT_NE(nullptr, Res::instance) << "the first lookup creates the singleton";
}

TEST(Res, DeviceLanguageCodeChoosesTheTables) {
  struct Case {
    const char* code;
    int expectedArgument;
    const char* expectedExitText;
    const char* expectedGoalSound;
  };
  // The rows go from Vietnamese to English, so the third row also proves that a later initRes
  // replaces the earlier choice instead of keeping the first.
  const Case cases[] = {
      {"vi", kVietnamese, "Thoát game?", "sound/in_goal.mp3"},
      {"vn", kVietnamese, "Thoát game?", "sound/in_goal.mp3"},
      {"en", kEnglish, "Exit game?", "sound/goal1.mp3"},
      {"fr", kEnglish, "Exit game?", "sound/goal1.mp3"},
      {"", kEnglish, "Exit game?", "sound/goal1.mp3"},
      // The engine reports lower case; anything else is just another unknown code.
      {"VI", kEnglish, "Exit game?", "sound/goal1.mp3"},
      {"Vn", kEnglish, "Exit game?", "sound/goal1.mp3"},
      {"vie", kEnglish, "Exit game?", "sound/goal1.mp3"},
      {"v", kEnglish, "Exit game?", "sound/goal1.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("language code \"") + c.code + "\"");
    // The result is handed on to initRes, so a row covers the whole path from device code to
    // table. For "vn", languageArgument gives 0, initRes(0) selects Vietnamese, and the goal sound
    // becomes "sound/in_goal.mp3".
    int argument = Res::languageArgument(c.code);
    EXPECT_EQ(c.expectedArgument, argument);
    Res::initRes(argument);
    // Texts and sounds live in separate tables, so one row of each is read: a switch that changed
    // only one of them would fail here.
    EXPECT_EQ(c.expectedExitText, Res::getString(Text::ExitGame));
    EXPECT_EQ(c.expectedGoalSound, Res::getSound(Snd::Goal));
  }
}

TEST(Res, AnyNonZeroArgumentSelectsEnglish) {
  struct Case {
    int argument;
    const char* expectedExitText;
  };
  // The values 2 and -1 rule out a test for exactly 1 or for a positive number. Zero comes last,
  // after three English choices, so it must really switch the language and cannot pass on a
  // leftover state.
  const Case cases[] = {{1, "Exit game?"}, {2, "Exit game?"}, {-1, "Exit game?"}, {0, "Thoát game?"}};
  for (const Case& c : cases) {
    Res::initRes(c.argument);
    EXPECT_EQ(c.expectedExitText, Res::getString(Text::ExitGame)) << "initRes(" << c.argument << ")";
  }
}

TEST(Res, NamedRowsOfEveryTable) {
  // The lookups share one signature, so a plain function pointer lets a single loop drive them
  // all. The pointer cannot be printed as a name, which is why lookupName travels beside it for
  // the failure message.
  struct Case {
    int language;
    Lookup lookup;
    const char* lookupName;
    int index;
    std::string expected;
  };
  // Rows of shared tables are asked under both languages in several places, to show that the
  // choice leaves them alone. In the Draw row the literal is split before its final "a" because a
  // hex escape takes in every hex digit that follows: without the split, \xB2a would be read as
  // one escape too large for a char.
  const Case cases[] = {
      // Pictures: shared, including the two rows that name the same cup.
      {kEnglish, Res::getImg, "getImg", Img::SplashBg, "splash_bg.jpg"},
      {kEnglish, Res::getImg, "getImg", Img::ChampionshipCup, "cup.png"},
      {kEnglish, Res::getImg, "getImg", Img::LeagueCup, "cup.png"},
      {kVietnamese, Res::getImg, "getImg", Img::LeagueCup, "cup.png"},
      {kEnglish, Res::getImg, "getImg", Img::ShadowBallRun, "shadow_ball_run.png"},
      {kVietnamese, Res::getImg, "getImg", Img::SelectClub, "select_club.png"},
      // Texts; the Vietnamese rows are checked byte for byte, precomposed UTF-8.
      {kEnglish, Res::getString, "getString", Text::OnePlayer, "1 Player"},
      {kEnglish, Res::getString, "getString", Text::ShapeFile, "brimzel_list_body.plist"},
      {kVietnamese, Res::getString, "getString", Text::ShapeFile, "brimzel_list_body.plist"},
      {kEnglish, Res::getString, "getString", Text::LoseIfExit, "You will lose 0 - 4 if exit !"},
      {kVietnamese, Res::getString, "getString", Text::LoseIfExit, "Bạn sẽ thua 0 - 4!"},
      {kVietnamese, Res::getString, "getString", Text::Score, "\xC4\x90i\xE1\xBB\x83m"},  // Điểm
      {kVietnamese, Res::getString, "getString", Text::Draw, "H\xC3\xB2" "a"},          // Hòa
      {kVietnamese, Res::getString, "getString", Text::StartNewSeason, "Đang tạo mùa giải mới."},
      {kEnglish, Res::getString, "getString", Text::StartNewSeason, "Start new season."},
      {kVietnamese, Res::getString, "getString", Text::ShareFail, "Chia sẻ thất bại! Vui lòng thử lại."},
      {kEnglish, Res::getString, "getString", Text::Share, "Share"},
      {kVietnamese, Res::getString, "getString", Text::Share, "Chia sẻ"},
      {kVietnamese, Res::getString, "getString", Text::OnePlayer, "1 Người chơi"},
      {kVietnamese, Res::getString, "getString", Text::Computer, "Máy"},
      // Avatars: both names read the language's table.
      {kEnglish, Res::getImgAvatar, "getImgAvatar", Team::Side1Start, "W/Brazil.jpg"},
      {kVietnamese, Res::getImgAvatar, "getImgAvatar", Team::Side1Start, "L/Bulgaria.jpg"},
      {kEnglish, Res::getImgAvatar, "getImgAvatar", Team::Last, "W/Japan.jpg"},
      {kVietnamese, Res::getImgAvatar, "getImgAvatar", Team::Last, "L/Vietnam.jpg"},
      {kEnglish, Res::getImgAvatarVN, "getImgAvatarVN", Team::Last, "W/Japan.jpg"},
      {kVietnamese, Res::getImgAvatarVN, "getImgAvatarVN", Team::Last, "L/Vietnam.jpg"},
      {kEnglish, Res::getImgAvatarVN, "getImgAvatarVN", 14, "L/Newzealand.jpg"},
      // League avatars.
      {kEnglish, Res::getImgAvatarPre, "getImgAvatarPre", 0, "L/Bulgaria.jpg"},
      {kEnglish, Res::getImgAvatarPre, "getImgAvatarPre", LeagueClub::Last, "W/Southkorea.jpg"},
      {kVietnamese, Res::getImgAvatarPre, "getImgAvatarPre", LeagueClub::Last, "L/Vietnam.jpg"},
      {kEnglish, Res::getImgAvatarPreVN, "getImgAvatarPreVN", LeagueClub::Last, "W/Southkorea.jpg"},
      {kVietnamese, Res::getImgAvatarPreVN, "getImgAvatarPreVN", LeagueClub::Last, "L/Vietnam.jpg"},
      // Championship sides, diagrams, stadiums: shared.
      {kEnglish, Res::getImgAvatarCham, "getImgAvatarCham", Nation::Algeria, "W/Algeria.jpg"},
      {kVietnamese, Res::getImgAvatarCham, "getImgAvatarCham", Nation::Cotedivoire, "W/Cotedivoire.jpg"},
      {kEnglish, Res::getImgAvatarCham, "getImgAvatarCham", Nation::Usa, "W/Usa.jpg"},
      {kEnglish, Res::getImgDiagrams, "getImgDiagrams", Diagram::FormDefault, "form_default.png"},
      {kVietnamese, Res::getImgDiagrams, "getImgDiagrams", Diagram::Form7, "form_7.png"},
      {kEnglish, Res::getImgStadium, "getImgStadium", Stadium::Default, "stadium_default.jpg"},
      {kVietnamese, Res::getImgStadium, "getImgStadium", Stadium::Stadium3, "stadium3.jpg"},
      // Sounds: the goal differs, the commentary rows exist only in Vietnamese.
      {kEnglish, Res::getSound, "getSound", Snd::Touch, "sound/touch.mp3"},
      {kVietnamese, Res::getSound, "getSound", Snd::Touch, "sound/touch.mp3"},
      {kEnglish, Res::getSound, "getSound", Snd::Goal, "sound/goal1.mp3"},
      {kVietnamese, Res::getSound, "getSound", Snd::Goal, "sound/in_goal.mp3"},
      {kEnglish, Res::getSound, "getSound", Snd::MenuSound, "sound/menu_sound.mp3"},
      {kEnglish, Res::getSound, "getSound", Snd::FinishCup, "sound/finish_cup.mp3"},
      {kEnglish, Res::getSound, "getSound", Snd::StartMatch, ""},
      {kVietnamese, Res::getSound, "getSound", Snd::StartMatch, "sound/start_match.mp3"},
      {kEnglish, Res::getSound, "getSound", Snd::Danger2, ""},
      {kVietnamese, Res::getSound, "getSound", Snd::Danger2, "sound/danger 2.mp3"},
      {kEnglish, Res::getSound, "getSound", Snd::ShotMany, ""},
      {kVietnamese, Res::getSound, "getSound", Snd::ShotMany, "sound/shot_many.mp3"},
  };
  for (const Case& c : cases) {
    // The language stays set from one row to the next, and neighbouring rows often differ in it,
    // so it has to be chosen again before each lookup.
    Res::initRes(c.language);
    EXPECT_EQ(c.expected, c.lookup(c.index))
        << c.lookupName << "(" << c.index << ") in " << languageName(c.language);
  }
}

// The first index past the end is where a short or long table would show; the log names the table
// the language chose, so it also shows which table a lookup really read.
TEST(Res, IndexOutsideATableGivesEmptyAndLogsOneLine) {
  struct Case {
    int language;
    Lookup lookup;
    const char* lookupName;
    int index;
    const char* expectedLine;
  };
  // A Count constant is the first index past the end: with 81 pictures the valid indices are 0 to
  // 80, so 81 must be refused. The negative rows need a signed check and a signed number in the
  // log. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit
  // int, so a minus sign in front of it would apply to another type.
  const Case cases[] = {
      {kEnglish, Res::getImg, "getImg", Img::Count, "Res: index 81 outside R_Img (81 rows)"},
      {kEnglish, Res::getImg, "getImg", -1, "Res: index -1 outside R_Img (81 rows)"},
      {kEnglish, Res::getString, "getString", Text::Count, "Res: index 36 outside R_StringEng (36 rows)"},
      {kVietnamese, Res::getString, "getString", Text::Count, "Res: index 36 outside R_StringVn (36 rows)"},
      {kEnglish, Res::getImgAvatar, "getImgAvatar", Team::Count, "Res: index 20 outside R_ImgAvatar (20 rows)"},
      {kVietnamese, Res::getImgAvatar, "getImgAvatar", Team::Count, "Res: index 20 outside R_ImgAvatarVN (20 rows)"},
      {kEnglish, Res::getImgAvatarVN, "getImgAvatarVN", Team::Count, "Res: index 20 outside R_ImgAvatar (20 rows)"},
      {kEnglish, Res::getImgAvatarPre, "getImgAvatarPre", LeagueClub::Count,
       "Res: index 20 outside R_ImgAvatarPre (20 rows)"},
      {kVietnamese, Res::getImgAvatarPreVN, "getImgAvatarPreVN", LeagueClub::Count,
       "Res: index 20 outside R_ImgAvatarPreVN (20 rows)"},
      {kEnglish, Res::getImgAvatarCham, "getImgAvatarCham", Nation::Count,
       "Res: index 32 outside R_ImgAvatarCham (32 rows)"},
      {kEnglish, Res::getImgDiagrams, "getImgDiagrams", Diagram::Count, "Res: index 8 outside R_ImgDiagrams (8 rows)"},
      {kEnglish, Res::getImgStadium, "getImgStadium", Stadium::Count, "Res: index 3 outside R_ImgStadium (3 rows)"},
      {kEnglish, Res::getSound, "getSound", Snd::Count, "Res: index 20 outside R_SoundEng (20 rows)"},
      {kVietnamese, Res::getSound, "getSound", Snd::Count, "Res: index 20 outside R_Sound (20 rows)"},
      {kVietnamese, Res::getSound, "getSound", -2147483647 - 1,
       "Res: index -2147483648 outside R_Sound (20 rows)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lookupName) + "(" + std::to_string(c.index) + ") in " +
                 languageName(c.language));
    // The language is set before the capture starts, so the captured lines come from the lookup
    // alone. The capture lives inside the loop, which gives each row a fresh list.
    Res::initRes(c.language);
    LogCapture log;
    EXPECT_EQ("", c.lookup(c.index));
    // Comparing the whole list checks the wording and the number of lines together: a missing
    // line, a second line or the wrong table name all fail.
    EXPECT_EQ(std::vector<std::string>{c.expectedLine}, log.lines());
  }
}

TEST(Res, RowsInsideATableLogNothing) {
  // An empty result is ambiguous, since an empty row and a bad index both return "". The log is
  // what tells them apart, so this test pairs an empty row with a filled one and then requires
  // that nothing was logged.
  Res::initRes(kEnglish);
  LogCapture log;
  EXPECT_EQ("", Res::getSound(Snd::ShotSleazy2)) << "an empty English sound row is a row, not an error";
  EXPECT_EQ("select_club.png", Res::getImg(Img::SelectClub));
  EXPECT_EQ(std::vector<std::string>{}, log.lines());
}

TEST(Res, TeamNameDropsFolderAndExtension) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // The expected names fit a cut of two characters in front and four behind: "W/Brazil.jpg" has
  // 12, which leaves the 6 of "Brazil". "W/.jpg" has exactly 6 and leaves nothing. The last three
  // paths are shorter than the 6 characters to be cut and must give an empty name, not an
  // out-of-range substring.
  const Case cases[] = {
      {"W/Brazil.jpg", "Brazil"},
      {"L/Newzealand.jpg", "Newzealand"},
      {"W/Cotedivoire.jpg", "Cotedivoire"},
      {"W/X.jpg", "X"},
      {"W/.jpg", ""},
      {"W/.jp", ""},
      {".jpg", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Res::teamName(c.path)) << "teamName(\"" << c.path << "\")";
  }
}

// Every screen that lists sides shows teamName of these rows, so each must be "X/<Name>.jpg".
TEST(Res, EveryAvatarRowHasAFolderANameAndJpg) {
  // The tables differ in length, 20 rows for teams and 32 for championship sides. The count is
  // stored beside the pointer because std::size works on the array itself, not on the pointer it
  // turns into.
  struct Table {
    const char* name;
    const char* const* rows;
    std::size_t count;
  };
  const Table tables[] = {
      {"R_ImgAvatar", ResDefault::R_ImgAvatar, std::size(ResDefault::R_ImgAvatar)},
      {"R_ImgAvatarVN", ResDefault::R_ImgAvatarVN, std::size(ResDefault::R_ImgAvatarVN)},
      {"R_ImgAvatarPre", ResDefault::R_ImgAvatarPre, std::size(ResDefault::R_ImgAvatarPre)},
      {"R_ImgAvatarPreVN", ResDefault::R_ImgAvatarPreVN, std::size(ResDefault::R_ImgAvatarPreVN)},
      {"R_ImgAvatarCham", ResDefault::R_ImgAvatarCham, std::size(ResDefault::R_ImgAvatarCham)},
  };
  // The rows are read straight from ResDefault, not through the lookups, so the language in force
  // does not matter and both languages' tables are covered in one run.
  for (const Table& t : tables) {
    for (std::size_t i = 0; i < t.count; ++i) {
      const std::string path = t.rows[i];
      const std::string name = Res::teamName(path);
      // Folder letter, slash and ".jpg" make 6 characters, so more than 6 means the name has at
      // least one. This length test must stay first: it keeps path[1] in range and stops
      // path.size() - 4 from wrapping around on a short row. The last condition refuses a second
      // folder or an extra dot, which teamName would leave in the name shown to the player.
      const bool wellFormed = path.size() > 6 && path[1] == '/' && (path[0] == 'W' || path[0] == 'L') &&
                              path.compare(path.size() - 4, 4, ".jpg") == 0 &&
                              name.find_first_of("/.") == std::string::npos;
      EXPECT_TRUE(wellFormed) << t.name << "[" << i << "] = \"" << path << "\", team name \"" << name
                              << "\"";
    }
  }
}

TEST(Res, AssetFileNamesAreDistinctAndCoverBothLanguages) {
  // No initRes is called here, so the list must come out the same whatever language an earlier
  // test left behind. The expected total is 80 + 7 + 2 + 27 + 25 + 20 + 1 = 162; adding a row with
  // a new file name to a table means raising it.
  const std::vector<std::string> names = Res::assetFileNames();
  const std::set<std::string> distinct(names.begin(), names.end());
  // A set keeps one copy of each name, so its size falls below the vector's as soon as a name
  // repeats. "cup.png", which fills two picture rows, is a case where this could happen.
  EXPECT_EQ(distinct.size(), names.size()) << "a name is listed twice";
  EXPECT_EQ(0u, distinct.count("")) << "empty English sound rows must be left out";
  // 80 pictures (the cup is there twice), 7 more diagrams and 2 more stadiums (row 0 of each is also
  // a picture), 27 avatars, 25 more championship sides, 20 Vietnamese sounds and the English goal.
  EXPECT_EQ(162u, names.size());
  // A sample across the tables, with both goal sounds and avatars of both languages, so that a
  // table left out of the list is reported by a file name and not just by a wrong total.
  const char* const mustContain[] = {
      "splash_bg.jpg", "cup.png", "select_club.png", "form_7.png", "stadium3.jpg",
      "W/Japan.jpg", "L/Vietnam.jpg", "W/Southkorea.jpg", "W/Usa.jpg",
      "sound/goal1.mp3", "sound/in_goal.mp3", "sound/danger 2.mp3", "sound/shot_many.mp3",
  };
  for (const char* name : mustContain) {
    EXPECT_EQ(1u, distinct.count(name)) << "\"" << name << "\" listed";
  }
  // This text row looks like a file name, so it would slip in if the text tables were collected
  // along with the others.
  EXPECT_EQ(0u, distinct.count("brimzel_list_body.plist")) << "texts are not files of these tables";
}

}  // namespace

namespace {

// The Vietnamese table says everything in Vietnamese: no row is the English row again (a proper
// name such as the shape file's aside).
TEST(Res, NoVietnameseTextIsTheEnglishOne) {
  for (int row = 0; row < Text::Count; ++row) {
    // The shape file row holds the same string in both languages on purpose, as
    // NamedRowsOfEveryTable checks.
    if (row == Text::ShapeFile) continue;
    // EXPECT_STRNE compares the characters. EXPECT_NE on two char pointers would compare addresses
    // and could pass even for equal texts.
    EXPECT_STRNE(ResDefault::R_StringEng[row], ResDefault::R_StringVn[row]) << "row " << row;
  }
}

// The group number counts from zero and becomes a letter, 0 giving A, 6 giving G and 7 giving H,
// while the word before it follows the language.
TEST(Res, GroupTitlesFollowTheLanguage) {
  Res::initRes(kVietnamese);
  EXPECT_EQ("BẢNG A", Res::groupTitle(0));
  EXPECT_EQ("BẢNG H", Res::groupTitle(7));
  Res::initRes(kEnglish);
  EXPECT_EQ("GROUP G", Res::groupTitle(6));
}

// The generated assets: Vietnamese finds the Vietnamese copy of a worded picture first, and the
// shared picture where there is no copy (a picture without words); English only the shared ones.
TEST(Res, VietnameseFindsThePicturesOwnVietnameseCopyFirst) {
  // The assets folder is shared by the whole process, so the last line of the test sets it back to
  // empty. The checks are EXPECT, not ASSERT, so a failed one does not skip that reset.
  eng::Files::setAssetsFolder(BRIMZEL_ASSETS_DIR);
  const std::string assets = std::string(BRIMZEL_ASSETS_DIR) + "/";
  Res::initRes(kVietnamese);
  for (const char* worded : {"bt_yes.png", "bt_play_form.png", "gameplay_ready.png", "menu_easy.png",
                             "champions_logo.png", "bt_continue.png"}) {
    // Callers ask by the same bare name in both languages; only the path found differs. In
    // Vietnamese "bt_yes.png" must resolve to "vi/bt_yes.png" under the assets folder.
    EXPECT_EQ(assets + "vi/" + worded, eng::Files::fullPathForAsset(worded));
  }
  EXPECT_EQ(assets + "ball.png", eng::Files::fullPathForAsset("ball.png")) << "no words, no copy";
  EXPECT_EQ(assets + "sound/touch.mp3", eng::Files::fullPathForAsset("sound/touch.mp3"));
  // Going back to English must drop the "vi/" preference again, or the name resolved to the
  // Vietnamese copy above would still lead there.
  Res::initRes(kEnglish);
  EXPECT_EQ(assets + "bt_yes.png", eng::Files::fullPathForAsset("bt_yes.png"));
  eng::Files::setAssetsFolder("");
}

}  // namespace
