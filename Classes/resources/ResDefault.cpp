// The fixed name and text tables; constant-initialised, so they are complete before any constructor runs.
#include "resources/ResDefault.h"

#include <cstddef>

namespace ResDefault {

// Pictures: backgrounds, buttons, match sprites, banners, logos. Rows 8 and 12 are both the cup.
constexpr const char* R_Img[Img::Count] = {
    "splash_bg.jpg",  // 0 SplashBg
    "bg_game.jpg",  // 1 BgGame
    "bg_formation.png",  // 2 BgFormation
    "bg_endgame.png",  // 3 BgEndgame
    "bg_popup.png",  // 4 BgPopup
    "bg_lost.jpg",  // 5 BgLost
    "bg_black_round.png",  // 6 BgBlackRound
    "bg_light.png",  // 7 BgLight
    "cup.png",  // 8 ChampionshipCup
    "champion_lose.png",  // 9 ChampionLose
    "champion_copper.png",  // 10 ChampionCopper
    "champion_silver.png",  // 11 ChampionSilver
    "cup.png",  // 12 LeagueCup
    "brimzel.png",  // 13 BrimzelLogo
    "stadium_default.jpg",  // 14 StadiumDefault
    "player1.png",  // 15 Player1
    "player2.png",  // 16 Player2
    "ball.png",  // 17 Ball
    "menu_score.png",  // 18 MenuScore
    "menu_select_formation.png",  // 19 MenuSelectFormation
    "tavrix.png",  // 20 Tavrix
    "goal_l.png",  // 21 GoalL
    "goal_r.png",  // 22 GoalR
    "bt_play_form.png",  // 23 BtPlayForm
    "bt_play_form_click.png",  // 24 BtPlayFormClick
    "bt_next.png",  // 25 BtNext
    "bt_next_click.png",  // 26 BtNextClick
    "bt_pre.png",  // 27 BtPre
    "bt_pre_click.png",  // 28 BtPreClick
    "bt_back.png",  // 29 BtBack
    "bt_back_click.png",  // 30 BtBackClick
    "form_default.png",  // 31 FormDefault
    "bt_popup.png",  // 32 BtPopup
    "bt_popup_sl.png",  // 33 BtPopupSl
    "bt_no.png",  // 34 BtNo
    "bt_no_click.png",  // 35 BtNoClick
    "bt_yes.png",  // 36 BtYes
    "bt_yes_click.png",  // 37 BtYesClick
    "bt_1_player.png",  // 38 Bt1Player
    "bt_1_player_click.png",  // 39 Bt1PlayerClick
    "bt_2_player.png",  // 40 Bt2Player
    "bt_2_player_click.png",  // 41 Bt2PlayerClick
    "arrow.png",  // 42 Arrow
    "shadow_ball.png",  // 43 ShadowBall
    "shadow_ball_run.png",  // 44 ShadowBallRun
    "frame_ball.png",  // 45 FrameBall
    "select_player.png",  // 46 SelectPlayer
    "bg_logo_team.png",  // 47 BgLogoTeam
    "play_contact.png",  // 48 PlayContact
    "menu_bg.png",  // 49 MenuBg
    "menu_easy.png",  // 50 MenuEasy
    "menu_easysl.png",  // 51 MenuEasySl
    "menu_normal.png",  // 52 MenuNormal
    "menu_normalsl.png",  // 53 MenuNormalSl
    "menu_hard.png",  // 54 MenuHard
    "menu_hardsl.png",  // 55 MenuHardSl
    "menu_player.png",  // 56 MenuPlayer
    "menu_player_select.png",  // 57 MenuPlayerSelect
    "menu_line.png",  // 58 MenuLine
    "premier_bg.png",  // 59 PremierBg
    "premier_logo.png",  // 60 PremierLogo
    "bt_accept.png",  // 61 BtAccept
    "bt_accept_select.png",  // 62 BtAcceptSelect
    "bt_new.png",  // 63 BtNew
    "bt_new_select.png",  // 64 BtNewSelect
    "bt_continue.png",  // 65 BtContinue
    "bt_continue_select.png",  // 66 BtContinueSelect
    "bt_share.png",  // 67 BtShare
    "bt_share_sl.png",  // 68 BtShareSl
    "champions_logo.png",  // 69 ChampionsLogo
    "champions_round.png",  // 70 ChampionsRound
    "gameplay_foul.png",  // 71 GameplayFoul
    "gameplay_endmatch.png",  // 72 GameplayEndmatch
    "gameplay_goal.png",  // 73 GameplayGoal
    "gameplay_ready.png",  // 74 GameplayReady
    "rank_one.png",  // 75 RankOne
    "rank_two.png",  // 76 RankTwo
    "rank_three.png",  // 77 RankThree
    "rank_normal.png",  // 78 RankNormal
    "line_group.png",  // 79 LineGroup
    "select_club.png",  // 80 SelectClub
};

// English texts. Row 5 is the physics shape file, the same in both languages.
constexpr const char* R_StringEng[Text::Count] = {
    "1 Player",  // 0 OnePlayer
    "2 Player",  // 1 TwoPlayer
    "World championship",  // 2 WorldChampionship
    "Brimzel cup",  // 3 BrimzelCup
    "Select my team",  // 4 SelectMyTeam
    "brimzel_list_body.plist",  // 5 ShapeFile
    "Player 1",  // 6 Player1
    "Player 2",  // 7 Player2
    "Computer",  // 8 Computer
    "World championship",  // 9 WorldChampionshipCard
    "Brimzel cup",  // 10 BrimzelCupCard
    "Exit game?",  // 11 ExitGame
    "Play again?",  // 12 PlayAgain
    "You will lose 0 - 4 if exit !",  // 13 LoseIfExit
    "Pos",  // 14 Pos
    "Club",  // 15 Club
    "Score",  // 16 Score
    "Win",  // 17 Win
    "Draw",  // 18 Draw
    "Lost",  // 19 Lost
    "Couples",  // 20 Couples
    "Club1",  // 21 Club1
    "Club2",  // 22 Club2
    "Match 1",  // 23 Match1
    "Match 2",  // 24 Match2
    "You rejected!",  // 25 YouRejected
    "Next round!",  // 26 NextRound
    "You lose because give up the match!",  // 27 LoseByGivingUp
    "Yes",  // 28 Yes
    "Start new season.",  // 29 StartNewSeason
    "You are champion!",  // 30 YouAreChampion
    "Good bye! See you in new season.",  // 31 GoodBye
    "final",  // 32 Final
    "Result",  // 33 Result
    "Share fail! Please try again.",  // 34 ShareFail
    "Share",  // 35 Share
};

// Vietnamese texts, row for row with R_StringEng; UTF-8 with precomposed diacritics, as the fonts expect.
constexpr const char* R_StringVn[Text::Count] = {
    "1 Người chơi",  // 0 OnePlayer
    "2 Người chơi",  // 1 TwoPlayer
    "Vô địch thế giới",  // 2 WorldChampionship
    "Cúp Brimzel",  // 3 BrimzelCup
    "Chọn đội",  // 4 SelectMyTeam
    "brimzel_list_body.plist",  // 5 ShapeFile
    "Người chơi 1",  // 6 Player1
    "Người chơi 2",  // 7 Player2
    "Máy",  // 8 Computer
    "Vô địch thế giới",  // 9 WorldChampionshipCard
    "Cúp Brimzel",  // 10 BrimzelCupCard
    "Thoát game?",  // 11 ExitGame
    "Chơi lại?",  // 12 PlayAgain
    "Bạn sẽ thua 0 - 4!",  // 13 LoseIfExit
    "Hạng",  // 14 Pos
    "CLB",  // 15 Club
    "Điểm",  // 16 Score
    "Thắng",  // 17 Win
    "Hòa",  // 18 Draw
    "Thua",  // 19 Lost
    "Cặp đấu",  // 20 Couples
    "CLB 1",  // 21 Club1
    "CLB 2",  // 22 Club2
    "Lượt đi",  // 23 Match1
    "Lượt về",  // 24 Match2
    "Bạn đã bị loại.",  // 25 YouRejected
    "Vòng tiếp theo.",  // 26 NextRound
    "Bạn đã thua vì bỏ cuộc nhiều lần.",  // 27 LoseByGivingUp
    "Có",  // 28 Yes
    "Đang tạo mùa giải mới.",  // 29 StartNewSeason
    "Bạn là nhà vô địch!",  // 30 YouAreChampion
    "Chào tạm biệt! Hẹn gặp bạn vào mùa giải mới.",  // 31 GoodBye
    "Chung kết",  // 32 Final
    "Kết quả",  // 33 Result
    "Chia sẻ thất bại! Vui lòng thử lại.",  // 34 ShareFail
    "Chia sẻ",  // 35 Share
};

// Quick-match and league-result sides, English build.
constexpr const char* R_ImgAvatar[Team::Count] = {
    "W/Brazil.jpg",  // 0 Side1Start
    "L/Canada.jpg",  // 1 Side2Start
    "W/England.jpg",  // 2
    "W/France.jpg",  // 3
    "W/Germany.jpg",  // 4
    "W/Ghana.jpg",  // 5
    "L/Egypt.jpg",  // 6
    "L/Estonia.jpg",  // 7
    "L/Hungary.jpg",  // 8
    "L/Iceland.jpg",  // 9
    "L/Indonesia.jpg",  // 10
    "L/Liberia.jpg",  // 11
    "L/Malaysia.jpg",  // 12
    "L/Namibia.jpg",  // 13
    "L/Newzealand.jpg",  // 14
    "L/Nigeria.jpg",  // 15
    "L/Norway.jpg",  // 16
    "L/Thailand.jpg",  // 17
    "L/Sweden.jpg",  // 18
    "W/Japan.jpg",  // 19
};

// Quick-match and league-result sides, Vietnamese build.
constexpr const char* R_ImgAvatarVN[Team::Count] = {
    "L/Bulgaria.jpg",  // 0 Side1Start
    "L/Canada.jpg",  // 1 Side2Start
    "L/China.jpg",  // 2
    "L/Cuba.jpg",  // 3
    "L/Czech.jpg",  // 4
    "L/Denmark.jpg",  // 5
    "L/Egypt.jpg",  // 6
    "L/Estonia.jpg",  // 7
    "L/Hungary.jpg",  // 8
    "L/Iceland.jpg",  // 9
    "L/Indonesia.jpg",  // 10
    "L/Liberia.jpg",  // 11
    "L/Malaysia.jpg",  // 12
    "L/Namibia.jpg",  // 13
    "L/Newzealand.jpg",  // 14
    "L/Nigeria.jpg",  // 15
    "L/Norway.jpg",  // 16
    "L/Thailand.jpg",  // 17
    "L/Sweden.jpg",  // 18
    "L/Vietnam.jpg",  // 19
};

// League clubs, English build.
constexpr const char* R_ImgAvatarPre[LeagueClub::Count] = {
    "L/Bulgaria.jpg",  // 0
    "L/Canada.jpg",  // 1
    "L/China.jpg",  // 2
    "L/Cuba.jpg",  // 3
    "L/Czech.jpg",  // 4
    "L/Denmark.jpg",  // 5
    "L/Egypt.jpg",  // 6
    "L/Estonia.jpg",  // 7
    "L/Hungary.jpg",  // 8
    "L/Iceland.jpg",  // 9
    "L/Indonesia.jpg",  // 10
    "L/Liberia.jpg",  // 11
    "L/Malaysia.jpg",  // 12
    "L/Namibia.jpg",  // 13
    "L/Newzealand.jpg",  // 14
    "L/Nigeria.jpg",  // 15
    "L/Norway.jpg",  // 16
    "L/Thailand.jpg",  // 17
    "L/Sweden.jpg",  // 18
    "W/Southkorea.jpg",  // 19
};

// League clubs, Vietnamese build.
constexpr const char* R_ImgAvatarPreVN[LeagueClub::Count] = {
    "L/Bulgaria.jpg",  // 0
    "L/Canada.jpg",  // 1
    "L/China.jpg",  // 2
    "L/Cuba.jpg",  // 3
    "L/Czech.jpg",  // 4
    "L/Denmark.jpg",  // 5
    "L/Egypt.jpg",  // 6
    "L/Estonia.jpg",  // 7
    "L/Hungary.jpg",  // 8
    "L/Iceland.jpg",  // 9
    "L/Indonesia.jpg",  // 10
    "L/Liberia.jpg",  // 11
    "L/Malaysia.jpg",  // 12
    "L/Namibia.jpg",  // 13
    "L/Newzealand.jpg",  // 14
    "L/Nigeria.jpg",  // 15
    "L/Norway.jpg",  // 16
    "L/Thailand.jpg",  // 17
    "L/Sweden.jpg",  // 18
    "L/Vietnam.jpg",  // 19
};

// The 32 national sides of the world championship; the row is the side's identifier there.
constexpr const char* R_ImgAvatarCham[Nation::Count] = {
    "W/Algeria.jpg",  // 0 Algeria
    "W/Argentina.jpg",  // 1 Argentina
    "W/Australia.jpg",  // 2 Australia
    "W/Belgium.jpg",  // 3 Belgium
    "W/Bosnia.jpg",  // 4 Bosnia
    "W/Brazil.jpg",  // 5 Brazil
    "W/Cameroon.jpg",  // 6 Cameroon
    "W/Chile.jpg",  // 7 Chile
    "W/Colombia.jpg",  // 8 Colombia
    "W/Costarica.jpg",  // 9 Costarica
    "W/Cotedivoire.jpg",  // 10 Cotedivoire
    "W/Croatia.jpg",  // 11 Croatia
    "W/Ecuador.jpg",  // 12 Ecuador
    "W/England.jpg",  // 13 England
    "W/France.jpg",  // 14 France
    "W/Germany.jpg",  // 15 Germany
    "W/Ghana.jpg",  // 16 Ghana
    "W/Greece.jpg",  // 17 Greece
    "W/Honduras.jpg",  // 18 Honduras
    "W/Iran.jpg",  // 19 Iran
    "W/Italy.jpg",  // 20 Italy
    "W/Japan.jpg",  // 21 Japan
    "W/Mexico.jpg",  // 22 Mexico
    "W/Netherlands.jpg",  // 23 Netherlands
    "W/Nigeria.jpg",  // 24 Nigeria
    "W/Portugal.jpg",  // 25 Portugal
    "W/Russia.jpg",  // 26 Russia
    "W/Southkorea.jpg",  // 27 Southkorea
    "W/Spain.jpg",  // 28 Spain
    "W/Switzerland.jpg",  // 29 Switzerland
    "W/Uruguay.jpg",  // 30 Uruguay
    "W/Usa.jpg",  // 31 Usa
};

// Formation diagrams; the row is the formation number of the formation picker.
constexpr const char* R_ImgDiagrams[Diagram::Count] = {
    "form_default.png",  // 0 FormDefault
    "form_1.png",  // 1 Form1
    "form_2.png",  // 2 Form2
    "form_3.png",  // 3 Form3
    "form_4.png",  // 4 Form4
    "form_5.png",  // 5 Form5
    "form_6.png",  // 6 Form6
    "form_7.png",  // 7 Form7
};

// Pitch pictures.
constexpr const char* R_ImgStadium[Stadium::Count] = {
    "stadium_default.jpg",  // 0 Default
    "stadium2.jpg",  // 1 Stadium2
    "stadium3.jpg",  // 2 Stadium3
};

// Sounds, Vietnamese build (the commentary rows 10 to 19 exist only in Vietnamese).
constexpr const char* R_Sound[Snd::Count] = {
    "sound/bg_music.mp3",  // 0 BgMusic
    "sound/whistle.mp3",  // 1 Whistle
    "sound/touch.mp3",  // 2 Touch
    "sound/boo.mp3",  // 3 Boo
    "sound/foul.mp3",  // 4 Foul
    "sound/shot_ball.mp3",  // 5 ShotBall
    "sound/in_goal.mp3",  // 6 Goal
    "sound/splash.mp3",  // 7 Splash
    "sound/menu_sound.mp3",  // 8 MenuSound
    "sound/finish_cup.mp3",  // 9 FinishCup
    "sound/start_match.mp3",  // 10 StartMatch
    "sound/danger.mp3",  // 11 Danger
    "sound/danger 2.mp3",  // 12 Danger2
    "sound/not_goal.mp3",  // 13 NotGoal
    "sound/mentality.mp3",  // 14 Mentality
    "sound/shot_sleazy2.mp3",  // 15 ShotSleazy2
    "sound/shot_sleazy3.mp3",  // 16 ShotSleazy3
    "sound/swith_false.mp3",  // 17 SwithFalse
    "sound/not_succes.mp3",  // 18 NotSucces
    "sound/shot_many.mp3",  // 19 ShotMany
};

// Sounds, English build: rows 10 to 19 are empty, so those requests stay silent.
constexpr const char* R_SoundEng[Snd::Count] = {
    "sound/bg_music.mp3",  // 0 BgMusic
    "sound/whistle.mp3",  // 1 Whistle
    "sound/touch.mp3",  // 2 Touch
    "sound/boo.mp3",  // 3 Boo
    "sound/foul.mp3",  // 4 Foul
    "sound/shot_ball.mp3",  // 5 ShotBall
    "sound/goal1.mp3",  // 6 Goal
    "sound/splash.mp3",  // 7 Splash
    "sound/menu_sound.mp3",  // 8 MenuSound
    "sound/finish_cup.mp3",  // 9 FinishCup
    "",  // 10 StartMatch
    "",  // 11 Danger
    "",  // 12 Danger2
    "",  // 13 NotGoal
    "",  // 14 Mentality
    "",  // 15 ShotSleazy2
    "",  // 16 ShotSleazy3
    "",  // 17 SwithFalse
    "",  // 18 NotSucces
    "",  // 19 ShotMany
};

namespace {

// A table with fewer initialisers than rows would leave null pointers at the end; refuse to build instead.
template <std::size_t N>
constexpr bool everyRowWritten(const char* const (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i] == nullptr) {
      return false;
    }
  }
  return true;
}

static_assert(everyRowWritten(R_Img), "R_Img has a row without a name");
static_assert(everyRowWritten(R_StringEng), "R_StringEng has a row without a name");
static_assert(everyRowWritten(R_StringVn), "R_StringVn has a row without a name");
static_assert(everyRowWritten(R_ImgAvatar), "R_ImgAvatar has a row without a name");
static_assert(everyRowWritten(R_ImgAvatarVN), "R_ImgAvatarVN has a row without a name");
static_assert(everyRowWritten(R_ImgAvatarPre), "R_ImgAvatarPre has a row without a name");
static_assert(everyRowWritten(R_ImgAvatarPreVN), "R_ImgAvatarPreVN has a row without a name");
static_assert(everyRowWritten(R_ImgAvatarCham), "R_ImgAvatarCham has a row without a name");
static_assert(everyRowWritten(R_ImgDiagrams), "R_ImgDiagrams has a row without a name");
static_assert(everyRowWritten(R_ImgStadium), "R_ImgStadium has a row without a name");
static_assert(everyRowWritten(R_Sound), "R_Sound has a row without a name");
static_assert(everyRowWritten(R_SoundEng), "R_SoundEng has a row without a name");
static_assert(Team::Last == Team::Count - 1, "Team::Last must be the last avatar row");
static_assert(LeagueClub::Last == LeagueClub::Count - 1, "LeagueClub::Last must be the last league row");

}  // namespace

}  // namespace ResDefault
