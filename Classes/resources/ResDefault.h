// The game's fixed tables of picture, text, avatar, diagram, stadium and sound names, and the names
// of their rows.
#pragma once

/// Row names. Each table has a namespace of row names beside it, an unscoped enum whose values are
/// the table's rows, so `Res::getImg(Img::BtBack)` reads as what it shows and still passes the row
/// number the lookup takes. `Count` is the number of rows and sizes the table, so a row added to a
/// table without a name (or a name without a row) does not compile. Rows are named after their file
/// or their text; where two rows hold the same file or text they are named after their use.
/// tests/resources/ResNamesTest.cpp ties every name to the file or text of its row.

/// Rows of R_Img (pictures, both languages).
namespace Img {
enum Row : int {
  SplashBg = 0,          ///< "splash_bg.jpg"
  BgGame = 1,            ///< "bg_game.jpg"
  BgFormation = 2,       ///< "bg_formation.png"
  BgEndgame = 3,         ///< "bg_endgame.png"
  BgPopup = 4,           ///< "bg_popup.png"
  BgLost = 5,            ///< "bg_lost.jpg"
  BgBlackRound = 6,      ///< "bg_black_round.png"
  BgLight = 7,           ///< "bg_light.png"
  ChampionshipCup = 8,   ///< "cup.png", the world champion's trophy
  ChampionLose = 9,      ///< "champion_lose.png"
  ChampionCopper = 10,   ///< "champion_copper.png"
  ChampionSilver = 11,   ///< "champion_silver.png"
  LeagueCup = 12,        ///< "cup.png" again, the league champion's trophy
  BrimzelLogo = 13,      ///< "brimzel.png"
  StadiumDefault = 14,   ///< "stadium_default.jpg"
  Player1 = 15,          ///< "player1.png", a disc of side 1
  Player2 = 16,          ///< "player2.png", a disc of side 2
  Ball = 17,             ///< "ball.png"
  MenuScore = 18,        ///< "menu_score.png", the match's score board
  MenuSelectFormation = 19,  ///< "menu_select_formation.png"
  Tavrix = 20,           ///< "tavrix.png"
  GoalL = 21,            ///< "goal_l.png"
  GoalR = 22,            ///< "goal_r.png"
  BtPlayForm = 23,       ///< "bt_play_form.png"
  BtPlayFormClick = 24,  ///< "bt_play_form_click.png"
  BtNext = 25,           ///< "bt_next.png"
  BtNextClick = 26,      ///< "bt_next_click.png"
  BtPre = 27,            ///< "bt_pre.png"
  BtPreClick = 28,       ///< "bt_pre_click.png"
  BtBack = 29,           ///< "bt_back.png"
  BtBackClick = 30,      ///< "bt_back_click.png"
  FormDefault = 31,      ///< "form_default.png"
  BtPopup = 32,          ///< "bt_popup.png"
  BtPopupSl = 33,        ///< "bt_popup_sl.png"
  BtNo = 34,             ///< "bt_no.png"
  BtNoClick = 35,        ///< "bt_no_click.png"
  BtYes = 36,            ///< "bt_yes.png"
  BtYesClick = 37,       ///< "bt_yes_click.png"
  Bt1Player = 38,        ///< "bt_1_player.png"
  Bt1PlayerClick = 39,   ///< "bt_1_player_click.png"
  Bt2Player = 40,        ///< "bt_2_player.png"
  Bt2PlayerClick = 41,   ///< "bt_2_player_click.png"
  Arrow = 42,            ///< "arrow.png", the aiming arrow
  ShadowBall = 43,       ///< "shadow_ball.png"
  ShadowBallRun = 44,    ///< "shadow_ball_run.png", the ball's trail
  FrameBall = 45,        ///< "frame_ball.png", the rolling ball's frames
  SelectPlayer = 46,     ///< "select_player.png", the marker of a disc that may move
  BgLogoTeam = 47,       ///< "bg_logo_team.png"
  PlayContact = 48,      ///< "play_contact.png"
  MenuBg = 49,           ///< "menu_bg.png"
  MenuEasy = 50,         ///< "menu_easy.png"
  MenuEasySl = 51,       ///< "menu_easysl.png"
  MenuNormal = 52,       ///< "menu_normal.png"
  MenuNormalSl = 53,     ///< "menu_normalsl.png"
  MenuHard = 54,         ///< "menu_hard.png"
  MenuHardSl = 55,       ///< "menu_hardsl.png"
  MenuPlayer = 56,       ///< "menu_player.png"
  MenuPlayerSelect = 57,  ///< "menu_player_select.png"
  MenuLine = 58,         ///< "menu_line.png"
  PremierBg = 59,        ///< "premier_bg.png"
  PremierLogo = 60,      ///< "premier_logo.png"
  BtAccept = 61,         ///< "bt_accept.png"
  BtAcceptSelect = 62,   ///< "bt_accept_select.png"
  BtNew = 63,            ///< "bt_new.png"
  BtNewSelect = 64,      ///< "bt_new_select.png"
  BtContinue = 65,       ///< "bt_continue.png"
  BtContinueSelect = 66,  ///< "bt_continue_select.png"
  BtShare = 67,          ///< "bt_share.png"
  BtShareSl = 68,        ///< "bt_share_sl.png"
  ChampionsLogo = 69,    ///< "champions_logo.png"
  ChampionsRound = 70,   ///< "champions_round.png"
  GameplayFoul = 71,     ///< "gameplay_foul.png"
  GameplayEndmatch = 72,  ///< "gameplay_endmatch.png"
  GameplayGoal = 73,     ///< "gameplay_goal.png"
  GameplayReady = 74,    ///< "gameplay_ready.png"
  RankOne = 75,          ///< "rank_one.png"
  RankTwo = 76,          ///< "rank_two.png"
  RankThree = 77,        ///< "rank_three.png"
  RankNormal = 78,       ///< "rank_normal.png"
  LineGroup = 79,        ///< "line_group.png"
  SelectClub = 80,       ///< "select_club.png"
  Count = 81,
};
}  // namespace Img

/// Rows of R_StringEng and R_StringVn (the same row holds the same text in both languages), named
/// after the English text. Rows 9 and 10 repeat rows 2 and 3 for the main menu's cards.
namespace Text {
enum Row : int {
  OnePlayer = 0,               ///< "1 Player"
  TwoPlayer = 1,               ///< "2 Player"
  WorldChampionship = 2,       ///< "World championship", the main menu's list caption
  BrimzelCup = 3,              ///< "Brimzel cup", the main menu's list caption
  SelectMyTeam = 4,            ///< "Select my team"
  ShapeFile = 5,               ///< "brimzel_list_body.plist", the physics shape file, not a text
  Player1 = 6,                 ///< "Player 1"
  Player2 = 7,                 ///< "Player 2"
  Computer = 8,                ///< "Computer"
  WorldChampionshipCard = 9,   ///< "World championship" again, the main menu's card caption
  BrimzelCupCard = 10,         ///< "Brimzel cup" again, the main menu's card caption
  ExitGame = 11,               ///< "Exit game?"
  PlayAgain = 12,              ///< "Play again?"
  LoseIfExit = 13,             ///< "You will lose 0 - 4 if exit !"
  Pos = 14,                    ///< "Pos"
  Club = 15,                   ///< "Club"
  Score = 16,                  ///< "Score"
  Win = 17,                    ///< "Win"
  Draw = 18,                   ///< "Draw"
  Lost = 19,                   ///< "Lost"
  Couples = 20,                ///< "Couples"
  Club1 = 21,                  ///< "Club1"
  Club2 = 22,                  ///< "Club2"
  Match1 = 23,                 ///< "Match 1"
  Match2 = 24,                 ///< "Match 2"
  YouRejected = 25,            ///< "You rejected!"
  NextRound = 26,              ///< "Next round!"
  LoseByGivingUp = 27,         ///< "You lose because give up the match!"
  Yes = 28,                    ///< "Yes"
  StartNewSeason = 29,         ///< "Start new season."
  YouAreChampion = 30,         ///< "You are champion!"
  GoodBye = 31,                ///< "Good bye! See you in new season."
  Final = 32,                  ///< "final"
  Result = 33,                 ///< "Result"
  ShareFail = 34,              ///< "Share fail! Please try again."
  Share = 35,                  ///< "Share"
  Count = 36,
};
}  // namespace Text

/// Rows of the team avatar tables R_ImgAvatar and R_ImgAvatarVN. The same row shows a different side
/// in each language (row 0 is Brazil in English, Bulgaria in Vietnamese), so a side's name would be
/// wrong half the time: screens step through the rows by number, and only the rows the game starts
/// on are named.
namespace Team {
enum Row : int {
  Side1Start = 0,  ///< the team side 1 is offered first
  Side2Start = 1,  ///< the team side 2 is offered first
  Last = 19,       ///< the last row: W/Japan in English, L/Vietnam in Vietnamese
  Count = 20,
};
}  // namespace Team

/// Rows of the league club tables R_ImgAvatarPre and R_ImgAvatarPreVN. As with Team the last row
/// differs by language, and a club's row is its identifier in the league, so only the ends are named.
namespace LeagueClub {
enum Row : int {
  Last = 19,  ///< the last row: W/Southkorea in English, L/Vietnam in Vietnamese
  Count = 20,
};
}  // namespace LeagueClub

/// Rows of R_ImgAvatarCham, the national sides of the world championship (both languages); the row is
/// the side's identifier there.
namespace Nation {
enum Row : int {
  Algeria = 0,
  Argentina = 1,
  Australia = 2,
  Belgium = 3,
  Bosnia = 4,
  Brazil = 5,
  Cameroon = 6,
  Chile = 7,
  Colombia = 8,
  Costarica = 9,
  Cotedivoire = 10,
  Croatia = 11,
  Ecuador = 12,
  England = 13,
  France = 14,
  Germany = 15,
  Ghana = 16,
  Greece = 17,
  Honduras = 18,
  Iran = 19,
  Italy = 20,
  Japan = 21,
  Mexico = 22,
  Netherlands = 23,
  Nigeria = 24,
  Portugal = 25,
  Russia = 26,
  Southkorea = 27,
  Spain = 28,
  Switzerland = 29,
  Uruguay = 30,
  Usa = 31,
  Count = 32,
};
}  // namespace Nation

/// Rows of R_ImgDiagrams; the row is the formation number of the formation picker.
namespace Diagram {
enum Row : int {
  FormDefault = 0,  ///< "form_default.png", formation 0
  Form1 = 1,        ///< "form_1.png"
  Form2 = 2,
  Form3 = 3,
  Form4 = 4,
  Form5 = 5,
  Form6 = 6,
  Form7 = 7,        ///< "form_7.png"
  Count = 8,
};
}  // namespace Diagram

/// Rows of R_ImgStadium, the pitch pictures.
namespace Stadium {
enum Row : int {
  Default = 0,   ///< "stadium_default.jpg"
  Stadium2 = 1,  ///< "stadium2.jpg"
  Stadium3 = 2,  ///< "stadium3.jpg"
  Count = 3,
};
}  // namespace Stadium

/// Rows of R_Sound and R_SoundEng, named after the Vietnamese file. Row Goal is "sound/in_goal.mp3" in
/// Vietnamese and "sound/goal1.mp3" in English; from StartMatch on the English rows are empty.
namespace Snd {
enum Row : int {
  BgMusic = 0,       ///< "sound/bg_music.mp3", the match's crowd loop
  Whistle = 1,       ///< "sound/whistle.mp3"
  Touch = 2,         ///< "sound/touch.mp3", every button and list touch; a ball contact
  Boo = 3,           ///< "sound/boo.mp3"
  Foul = 4,          ///< "sound/foul.mp3"
  ShotBall = 5,      ///< "sound/shot_ball.mp3"
  Goal = 6,          ///< "sound/in_goal.mp3" / "sound/goal1.mp3"
  Splash = 7,        ///< "sound/splash.mp3"
  MenuSound = 8,     ///< "sound/menu_sound.mp3", the menus' music
  FinishCup = 9,     ///< "sound/finish_cup.mp3"
  StartMatch = 10,   ///< "sound/start_match.mp3"; the Vietnamese commentary starts here
  Danger = 11,       ///< "sound/danger.mp3"
  Danger2 = 12,      ///< "sound/danger 2.mp3"
  NotGoal = 13,      ///< "sound/not_goal.mp3"
  Mentality = 14,    ///< "sound/mentality.mp3"
  ShotSleazy2 = 15,  ///< "sound/shot_sleazy2.mp3"
  ShotSleazy3 = 16,  ///< "sound/shot_sleazy3.mp3"
  SwithFalse = 17,   ///< "sound/swith_false.mp3"
  NotSucces = 18,    ///< "sound/not_succes.mp3"
  ShotMany = 19,     ///< "sound/shot_many.mp3"
  Count = 20,
};
}  // namespace Snd

/// Every table is an array of NUL-terminated UTF-8 strings, complete at program load (constant
/// initialisation, so even other static constructors may read them) and never changed. Empty rows are
/// "" and never null. Code reads them through Res, which picks the language's tables; only Res and
/// the asset checks name these arrays directly. The asset generator (tools/) reads this file's
/// companion ResDefault.cpp for its file lists, so the tables are written once.
namespace ResDefault {

extern const char* const R_Img[Img::Count];                    ///< pictures, both languages
extern const char* const R_StringEng[Text::Count];             ///< English texts (row 5: the shape file)
extern const char* const R_StringVn[Text::Count];              ///< Vietnamese texts, same rows
extern const char* const R_ImgAvatar[Team::Count];             ///< team avatars, English
extern const char* const R_ImgAvatarVN[Team::Count];           ///< team avatars, Vietnamese
extern const char* const R_ImgAvatarPre[LeagueClub::Count];    ///< league club avatars, English
extern const char* const R_ImgAvatarPreVN[LeagueClub::Count];  ///< league club avatars, Vietnamese
extern const char* const R_ImgAvatarCham[Nation::Count];       ///< world championship sides, both languages
extern const char* const R_ImgDiagrams[Diagram::Count];        ///< formation diagrams, both languages
extern const char* const R_ImgStadium[Stadium::Count];         ///< pitch pictures, both languages
extern const char* const R_Sound[Snd::Count];                  ///< sounds, Vietnamese
extern const char* const R_SoundEng[Snd::Count];               ///< sounds, English (rows 10 to 19 empty)

}  // namespace ResDefault
