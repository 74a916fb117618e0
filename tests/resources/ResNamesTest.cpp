// The row names beside the resource tables against the rows they stand for: a table reordered, a row
// inserted or a name moved shows here as the name, the row and the file or text on each side.
#include "resources/ResDefault.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <set>
#include <string>

namespace {

// One claim to check: the constant `name` has the value `row`, and the table holds `expected` at
// that index. ROW builds these from a single mention of the constant, and expectRows consumes
// them. The two pointers are not owned; the lists below fill them with string literals, which live
// for the whole program.
struct NamedRow {
  // The constant as spelled in the source, such as "Img::BgGame". It is only printed in failure
  // messages and takes no part in a comparison.
  const char* name;
  // Used directly as an index into the table. It is signed, so a negative constant stays negative
  // and the range check can report it.
  int row;
  // Must not be null, because expectRows builds a std::string from it.
  const char* expected;  // the row's file or text
};

// Uses `name` twice: `#name` turns its spelling into text, and the plain `name` gives its value,
// so the label in a message cannot drift from the constant tested. ROW(Img::Ball, "ball.png")
// becomes NamedRow{"Img::Ball", Img::Ball, "ball.png"}. The constant has to convert to int
// implicitly, so a scoped enum would not compile here.
#define ROW(name, expected) NamedRow{#name, name, expected}

/// Checks each name's row against the file or text it was named after. With `everyRow`, the names must
/// also cover every row of the table once, so a row added without a name here fails as well.
template <std::size_t N>
void expectRows(const char* tableName, const char* const (&table)[N], std::initializer_list<NamedRow> names,
                bool everyRow) {
  // Rows claimed so far. The first loop uses it to spot two names on one row, the second to spot
  // rows that no name reached.
  std::set<int> named;
  for (const NamedRow& n : names) {
    // N is deduced from the array passed by reference, so the limit follows the real length of the
    // table. It is cast to int to keep the comparison signed, like `row` itself.
    const bool inside = n.row >= 0 && n.row < static_cast<int>(N);
    // EXPECT rather than ASSERT: an ASSERT would return from expectRows at the first bad name,
    // while this lets one run list them all. Failures are located inside this helper and not at
    // the calling test, so the message has to carry the table and the constant.
    EXPECT_TRUE(inside) << n.name << " is row " << n.row << ", outside " << tableName << " (" << N << " rows)";
    // Without this skip the next check would read past the array. A skipped name is not entered in
    // `named` either.
    if (!inside) continue;
    // The std::string on the left makes this compare characters; two plain `const char*` values
    // would be compared by address. The match is exact, including case, spaces and punctuation,
    // and the table entry must not be null. A mismatch does not stop the loop, and the row still
    // counts as named below. If the files of Img::Player1 and Img::Player2 changed places, the
    // result would be two failures here and none for coverage.
    EXPECT_EQ(std::string(n.expected), table[n.row])
        << n.name << " is row " << n.row << ": expected \"" << n.expected << "\", " << tableName << "["
        << n.row << "] is \"" << table[n.row] << "\"";
    // insert() returns false in `second` when the row is already in the set. The comparison above
    // cannot replace this: ChampionshipCup and LeagueCup both expect "cup.png", so if both had the
    // same value each would match its text, and only this line would fail. It applies to partial
    // lists too.
    EXPECT_TRUE(named.insert(n.row).second) << n.name << ": row " << n.row << " has two names";
  }
  // With a partial list, rows without a name are expected, so the coverage pass would report each
  // of them.
  if (!everyRow) return;
  // Goes through the table's rows instead of the names, which is how a row missing from the list
  // is found. With three rows and names on 0, 0 and 2, the loop above reports the second claim on
  // row 0 and this one reports row 1.
  for (int row = 0; row < static_cast<int>(N); ++row) {
    // A set holds a row at most once, so count() is 0 or 1 and a doubly named row does not fail
    // again here. The literal is unsigned to match what count() returns.
    EXPECT_EQ(1u, named.count(row)) << tableName << "[" << row << "] \"" << table[row]
                                    << "\" has no name in this test";
  }
}

// Adding a picture to the table takes a constant for its row and a ROW line here, or the coverage
// pass fails. The order of the lines is free, since each carries its own row number.
TEST(ResNames, EveryPictureNameIsItsRow) {
  // The array itself must be passed: a pointer to its first element would leave N undeducible and
  // the call would not compile.
  expectRows("R_Img", ResDefault::R_Img,
             {
                 ROW(Img::SplashBg, "splash_bg.jpg"),
                 ROW(Img::BgGame, "bg_game.jpg"),
                 ROW(Img::BgFormation, "bg_formation.png"),
                 ROW(Img::BgEndgame, "bg_endgame.png"),
                 ROW(Img::BgPopup, "bg_popup.png"),
                 ROW(Img::BgLost, "bg_lost.jpg"),
                 ROW(Img::BgBlackRound, "bg_black_round.png"),
                 ROW(Img::BgLight, "bg_light.png"),
                 ROW(Img::ChampionshipCup, "cup.png"),
                 ROW(Img::ChampionLose, "champion_lose.png"),
                 ROW(Img::ChampionCopper, "champion_copper.png"),
                 ROW(Img::ChampionSilver, "champion_silver.png"),
                 ROW(Img::LeagueCup, "cup.png"),
                 ROW(Img::BrimzelLogo, "brimzel.png"),
                 ROW(Img::StadiumDefault, "stadium_default.jpg"),
                 ROW(Img::Player1, "player1.png"),
                 ROW(Img::Player2, "player2.png"),
                 ROW(Img::Ball, "ball.png"),
                 ROW(Img::MenuScore, "menu_score.png"),
                 ROW(Img::MenuSelectFormation, "menu_select_formation.png"),
                 ROW(Img::Tavrix, "tavrix.png"),
                 ROW(Img::GoalL, "goal_l.png"),
                 ROW(Img::GoalR, "goal_r.png"),
                 ROW(Img::BtPlayForm, "bt_play_form.png"),
                 ROW(Img::BtPlayFormClick, "bt_play_form_click.png"),
                 ROW(Img::BtNext, "bt_next.png"),
                 ROW(Img::BtNextClick, "bt_next_click.png"),
                 ROW(Img::BtPre, "bt_pre.png"),
                 ROW(Img::BtPreClick, "bt_pre_click.png"),
                 ROW(Img::BtBack, "bt_back.png"),
                 ROW(Img::BtBackClick, "bt_back_click.png"),
                 ROW(Img::FormDefault, "form_default.png"),
                 ROW(Img::BtPopup, "bt_popup.png"),
                 ROW(Img::BtPopupSl, "bt_popup_sl.png"),
                 ROW(Img::BtNo, "bt_no.png"),
                 ROW(Img::BtNoClick, "bt_no_click.png"),
                 ROW(Img::BtYes, "bt_yes.png"),
                 ROW(Img::BtYesClick, "bt_yes_click.png"),
                 ROW(Img::Bt1Player, "bt_1_player.png"),
                 ROW(Img::Bt1PlayerClick, "bt_1_player_click.png"),
                 ROW(Img::Bt2Player, "bt_2_player.png"),
                 ROW(Img::Bt2PlayerClick, "bt_2_player_click.png"),
                 ROW(Img::Arrow, "arrow.png"),
                 ROW(Img::ShadowBall, "shadow_ball.png"),
                 ROW(Img::ShadowBallRun, "shadow_ball_run.png"),
                 ROW(Img::FrameBall, "frame_ball.png"),
                 ROW(Img::SelectPlayer, "select_player.png"),
                 ROW(Img::BgLogoTeam, "bg_logo_team.png"),
                 ROW(Img::PlayContact, "play_contact.png"),
                 ROW(Img::MenuBg, "menu_bg.png"),
                 ROW(Img::MenuEasy, "menu_easy.png"),
                 ROW(Img::MenuEasySl, "menu_easysl.png"),
                 ROW(Img::MenuNormal, "menu_normal.png"),
                 ROW(Img::MenuNormalSl, "menu_normalsl.png"),
                 ROW(Img::MenuHard, "menu_hard.png"),
                 ROW(Img::MenuHardSl, "menu_hardsl.png"),
                 ROW(Img::MenuPlayer, "menu_player.png"),
                 ROW(Img::MenuPlayerSelect, "menu_player_select.png"),
                 ROW(Img::MenuLine, "menu_line.png"),
                 ROW(Img::PremierBg, "premier_bg.png"),
                 ROW(Img::PremierLogo, "premier_logo.png"),
                 ROW(Img::BtAccept, "bt_accept.png"),
                 ROW(Img::BtAcceptSelect, "bt_accept_select.png"),
                 ROW(Img::BtNew, "bt_new.png"),
                 ROW(Img::BtNewSelect, "bt_new_select.png"),
                 ROW(Img::BtContinue, "bt_continue.png"),
                 ROW(Img::BtContinueSelect, "bt_continue_select.png"),
                 ROW(Img::BtShare, "bt_share.png"),
                 ROW(Img::BtShareSl, "bt_share_sl.png"),
                 ROW(Img::ChampionsLogo, "champions_logo.png"),
                 ROW(Img::ChampionsRound, "champions_round.png"),
                 ROW(Img::GameplayFoul, "gameplay_foul.png"),
                 ROW(Img::GameplayEndmatch, "gameplay_endmatch.png"),
                 ROW(Img::GameplayGoal, "gameplay_goal.png"),
                 ROW(Img::GameplayReady, "gameplay_ready.png"),
                 ROW(Img::RankOne, "rank_one.png"),
                 ROW(Img::RankTwo, "rank_two.png"),
                 ROW(Img::RankThree, "rank_three.png"),
                 ROW(Img::RankNormal, "rank_normal.png"),
                 ROW(Img::LineGroup, "line_group.png"),
                 ROW(Img::SelectClub, "select_club.png"),
             },
             true);
}

// Named after the English texts; the Vietnamese table shares the rows (a few checked below).
TEST(ResNames, EveryTextNameIsItsRow) {
  // Some texts occur twice, such as "World championship" for WorldChampionship and
  // WorldChampionshipCard; the duplicate check is what keeps such a pair on separate rows.
  // ShapeFile is a file name rather than a label, and AssetFilesTest takes the file to look for
  // from this same row.
  expectRows("R_StringEng", ResDefault::R_StringEng,
             {
                 ROW(Text::OnePlayer, "1 Player"),
                 ROW(Text::TwoPlayer, "2 Player"),
                 ROW(Text::WorldChampionship, "World championship"),
                 ROW(Text::BrimzelCup, "Brimzel cup"),
                 ROW(Text::SelectMyTeam, "Select my team"),
                 ROW(Text::ShapeFile, "brimzel_list_body.plist"),
                 ROW(Text::Player1, "Player 1"),
                 ROW(Text::Player2, "Player 2"),
                 ROW(Text::Computer, "Computer"),
                 ROW(Text::WorldChampionshipCard, "World championship"),
                 ROW(Text::BrimzelCupCard, "Brimzel cup"),
                 ROW(Text::ExitGame, "Exit game?"),
                 ROW(Text::PlayAgain, "Play again?"),
                 ROW(Text::LoseIfExit, "You will lose 0 - 4 if exit !"),
                 ROW(Text::Pos, "Pos"),
                 ROW(Text::Club, "Club"),
                 ROW(Text::Score, "Score"),
                 ROW(Text::Win, "Win"),
                 ROW(Text::Draw, "Draw"),
                 ROW(Text::Lost, "Lost"),
                 ROW(Text::Couples, "Couples"),
                 ROW(Text::Club1, "Club1"),
                 ROW(Text::Club2, "Club2"),
                 ROW(Text::Match1, "Match 1"),
                 ROW(Text::Match2, "Match 2"),
                 ROW(Text::YouRejected, "You rejected!"),
                 ROW(Text::NextRound, "Next round!"),
                 ROW(Text::LoseByGivingUp, "You lose because give up the match!"),
                 ROW(Text::Yes, "Yes"),
                 ROW(Text::StartNewSeason, "Start new season."),
                 ROW(Text::YouAreChampion, "You are champion!"),
                 ROW(Text::GoodBye, "Good bye! See you in new season."),
                 ROW(Text::Final, "final"),
                 ROW(Text::Result, "Result"),
                 ROW(Text::ShareFail, "Share fail! Please try again."),
                 ROW(Text::Share, "Share"),
             },
             true);
  // The rows chosen here have Vietnamese text that differs from the English, except ShapeFile,
  // which names the same file in both tables. The comparison is by bytes, so the accented letters
  // here must be encoded and composed exactly as in the table.
  expectRows("R_StringVn", ResDefault::R_StringVn,
             {
                 ROW(Text::SelectMyTeam, "Chọn đội"),
                 ROW(Text::ShapeFile, "brimzel_list_body.plist"),
                 ROW(Text::ExitGame, "Thoát game?"),
                 ROW(Text::PlayAgain, "Chơi lại?"),
                 ROW(Text::LoseIfExit, "Bạn sẽ thua 0 - 4!"),
                 ROW(Text::StartNewSeason, "Đang tạo mùa giải mới."),
                 ROW(Text::Share, "Chia sẻ"),
             },
             false);
}

// Named after the Vietnamese files; English differs at Goal and is silent from StartMatch on.
TEST(ResNames, EverySoundNameIsItsRow) {
  // The expected names follow the files letter for letter, including the space in "sound/danger
  // 2.mp3" and the spellings "swith_false" and "not_succes". Renaming a file means changing the
  // table and this list together.
  expectRows("R_Sound", ResDefault::R_Sound,
             {
                 ROW(Snd::BgMusic, "sound/bg_music.mp3"),
                 ROW(Snd::Whistle, "sound/whistle.mp3"),
                 ROW(Snd::Touch, "sound/touch.mp3"),
                 ROW(Snd::Boo, "sound/boo.mp3"),
                 ROW(Snd::Foul, "sound/foul.mp3"),
                 ROW(Snd::ShotBall, "sound/shot_ball.mp3"),
                 ROW(Snd::Goal, "sound/in_goal.mp3"),
                 ROW(Snd::Splash, "sound/splash.mp3"),
                 ROW(Snd::MenuSound, "sound/menu_sound.mp3"),
                 ROW(Snd::FinishCup, "sound/finish_cup.mp3"),
                 ROW(Snd::StartMatch, "sound/start_match.mp3"),
                 ROW(Snd::Danger, "sound/danger.mp3"),
                 ROW(Snd::Danger2, "sound/danger 2.mp3"),
                 ROW(Snd::NotGoal, "sound/not_goal.mp3"),
                 ROW(Snd::Mentality, "sound/mentality.mp3"),
                 ROW(Snd::ShotSleazy2, "sound/shot_sleazy2.mp3"),
                 ROW(Snd::ShotSleazy3, "sound/shot_sleazy3.mp3"),
                 ROW(Snd::SwithFalse, "sound/swith_false.mp3"),
                 ROW(Snd::NotSucces, "sound/not_succes.mp3"),
                 ROW(Snd::ShotMany, "sound/shot_many.mp3"),
             },
             true);
  // The same constants index this table. Goal is the telling row: it gives "sound/goal1.mp3" here
  // and "sound/in_goal.mp3" in R_Sound, so exchanging the two tables would fail.
  expectRows("R_SoundEng", ResDefault::R_SoundEng,
             {
                 ROW(Snd::Touch, "sound/touch.mp3"),
                 ROW(Snd::Goal, "sound/goal1.mp3"),
                 ROW(Snd::MenuSound, "sound/menu_sound.mp3"),
                 ROW(Snd::FinishCup, "sound/finish_cup.mp3"),
                 ROW(Snd::StartMatch, ""),
                 ROW(Snd::ShotMany, ""),
             },
             false);
}

// Each of the 32 nations has a file of its own, so any two rows changing places show up as two
// text mismatches. PictureLooksTest picks out avatars by the "W/" prefix, so these paths also
// decide which pictures must be round badges.
TEST(ResNames, EveryNationNameIsItsRow) {
  expectRows("R_ImgAvatarCham", ResDefault::R_ImgAvatarCham,
             {
                 ROW(Nation::Algeria, "W/Algeria.jpg"),
                 ROW(Nation::Argentina, "W/Argentina.jpg"),
                 ROW(Nation::Australia, "W/Australia.jpg"),
                 ROW(Nation::Belgium, "W/Belgium.jpg"),
                 ROW(Nation::Bosnia, "W/Bosnia.jpg"),
                 ROW(Nation::Brazil, "W/Brazil.jpg"),
                 ROW(Nation::Cameroon, "W/Cameroon.jpg"),
                 ROW(Nation::Chile, "W/Chile.jpg"),
                 ROW(Nation::Colombia, "W/Colombia.jpg"),
                 ROW(Nation::Costarica, "W/Costarica.jpg"),
                 ROW(Nation::Cotedivoire, "W/Cotedivoire.jpg"),
                 ROW(Nation::Croatia, "W/Croatia.jpg"),
                 ROW(Nation::Ecuador, "W/Ecuador.jpg"),
                 ROW(Nation::England, "W/England.jpg"),
                 ROW(Nation::France, "W/France.jpg"),
                 ROW(Nation::Germany, "W/Germany.jpg"),
                 ROW(Nation::Ghana, "W/Ghana.jpg"),
                 ROW(Nation::Greece, "W/Greece.jpg"),
                 ROW(Nation::Honduras, "W/Honduras.jpg"),
                 ROW(Nation::Iran, "W/Iran.jpg"),
                 ROW(Nation::Italy, "W/Italy.jpg"),
                 ROW(Nation::Japan, "W/Japan.jpg"),
                 ROW(Nation::Mexico, "W/Mexico.jpg"),
                 ROW(Nation::Netherlands, "W/Netherlands.jpg"),
                 ROW(Nation::Nigeria, "W/Nigeria.jpg"),
                 ROW(Nation::Portugal, "W/Portugal.jpg"),
                 ROW(Nation::Russia, "W/Russia.jpg"),
                 ROW(Nation::Southkorea, "W/Southkorea.jpg"),
                 ROW(Nation::Spain, "W/Spain.jpg"),
                 ROW(Nation::Switzerland, "W/Switzerland.jpg"),
                 ROW(Nation::Uruguay, "W/Uruguay.jpg"),
                 ROW(Nation::Usa, "W/Usa.jpg"),
             },
             true);
}

// Both tables are listed in full, so a new formation or stadium needs its constant and its line
// here.
TEST(ResNames, EveryDiagramAndStadiumNameIsItsRow) {
  // "form_default.png" is also a row of R_Img under Img::FormDefault. Each table is checked with
  // its own constants, because the row numbers of one mean nothing in the other.
  expectRows("R_ImgDiagrams", ResDefault::R_ImgDiagrams,
             {
                 ROW(Diagram::FormDefault, "form_default.png"),
                 ROW(Diagram::Form1, "form_1.png"),
                 ROW(Diagram::Form2, "form_2.png"),
                 ROW(Diagram::Form3, "form_3.png"),
                 ROW(Diagram::Form4, "form_4.png"),
                 ROW(Diagram::Form5, "form_5.png"),
                 ROW(Diagram::Form6, "form_6.png"),
                 ROW(Diagram::Form7, "form_7.png"),
             },
             true);
  // The digit in a name such as Stadium2 comes from the file name; the check ties the constant to
  // "stadium2.jpg" and not to row 2.
  expectRows("R_ImgStadium", ResDefault::R_ImgStadium,
             {
                 ROW(Stadium::Default, "stadium_default.jpg"),
                 ROW(Stadium::Stadium2, "stadium2.jpg"),
                 ROW(Stadium::Stadium3, "stadium3.jpg"),
             },
             true);
}

// The avatar tables name only the rows the game starts on and the ends: a row shows a different side
// in each language, and both languages' tables must agree on those rows' meaning.
TEST(ResNames, TheNamedAvatarRowsOfBothLanguages) {
  // Last is tied to a file, so moving it to a newly added final row means changing the file
  // expected here as well.
  expectRows("R_ImgAvatar", ResDefault::R_ImgAvatar,
             {ROW(Team::Side1Start, "W/Brazil.jpg"), ROW(Team::Side2Start, "L/Canada.jpg"),
              ROW(Team::Last, "W/Japan.jpg")},
             false);
  // Side1Start shows Bulgaria here and Brazil in the table above, while Side2Start shows Canada in
  // both. The constants are shared, so a side inserted before one of these rows in only one table
  // makes that table's check fail.
  expectRows("R_ImgAvatarVN", ResDefault::R_ImgAvatarVN,
             {ROW(Team::Side1Start, "L/Bulgaria.jpg"), ROW(Team::Side2Start, "L/Canada.jpg"),
              ROW(Team::Last, "L/Vietnam.jpg")},
             false);
  // The league tables use LeagueClub::Last, separate from Team::Last, as their rows are numbered
  // on their own.
  expectRows("R_ImgAvatarPre", ResDefault::R_ImgAvatarPre, {ROW(LeagueClub::Last, "W/Southkorea.jpg")}, false);
  // One constant has to land on South Korea in the table above and on Vietnam here, so changing
  // the length of one table calls for a look at the other.
  expectRows("R_ImgAvatarPreVN", ResDefault::R_ImgAvatarPreVN, {ROW(LeagueClub::Last, "L/Vietnam.jpg")}, false);
}

}  // namespace
