// The fixed name and text tables; constant-initialised, so they are complete before any constructor runs.
#include "resources/ResDefault.h"

#include <cstddef>

namespace ResDefault {

// Pictures: backgrounds, buttons, match sprites, banners, logos. Rows 8 and 12 are both the cup.
constexpr const char* R_Img[81] = {
    "splash_bg.jpg",  // 0
    "bg_game.jpg",  // 1
    "bg_formation.png",  // 2
    "bg_endgame.png",  // 3
    "bg_popup.png",  // 4
    "bg_lost.jpg",  // 5
    "bg_black_round.png",  // 6
    "bg_light.png",  // 7
    "cup.png",  // 8
    "champion_lose.png",  // 9
    "champion_copper.png",  // 10
    "champion_silver.png",  // 11
    "cup.png",  // 12
    "brimzel.png",  // 13
    "stadium_default.jpg",  // 14
    "player1.png",  // 15
    "player2.png",  // 16
    "ball.png",  // 17
    "menu_score.png",  // 18
    "menu_select_formation.png",  // 19
    "tavrix.png",  // 20
    "goal_l.png",  // 21
    "goal_r.png",  // 22
    "bt_play_form.png",  // 23
    "bt_play_form_click.png",  // 24
    "bt_next.png",  // 25
    "bt_next_click.png",  // 26
    "bt_pre.png",  // 27
    "bt_pre_click.png",  // 28
    "bt_back.png",  // 29
    "bt_back_click.png",  // 30
    "form_default.png",  // 31
    "bt_popup.png",  // 32
    "bt_popup_sl.png",  // 33
    "bt_no.png",  // 34
    "bt_no_click.png",  // 35
    "bt_yes.png",  // 36
    "bt_yes_click.png",  // 37
    "bt_1_player.png",  // 38
    "bt_1_player_click.png",  // 39
    "bt_2_player.png",  // 40
    "bt_2_player_click.png",  // 41
    "arrow.png",  // 42
    "shadow_ball.png",  // 43
    "shadow_ball_run.png",  // 44
    "frame_ball.png",  // 45
    "select_player.png",  // 46
    "bg_logo_team.png",  // 47
    "play_contact.png",  // 48
    "menu_bg.png",  // 49
    "menu_easy.png",  // 50
    "menu_easysl.png",  // 51
    "menu_normal.png",  // 52
    "menu_normalsl.png",  // 53
    "menu_hard.png",  // 54
    "menu_hardsl.png",  // 55
    "menu_player.png",  // 56
    "menu_player_select.png",  // 57
    "menu_line.png",  // 58
    "premier_bg.png",  // 59
    "premier_logo.png",  // 60
    "bt_accept.png",  // 61
    "bt_accept_select.png",  // 62
    "bt_new.png",  // 63
    "bt_new_select.png",  // 64
    "bt_continue.png",  // 65
    "bt_continue_select.png",  // 66
    "bt_share.png",  // 67
    "bt_share_sl.png",  // 68
    "champions_logo.png",  // 69
    "champions_round.png",  // 70
    "gameplay_foul.png",  // 71
    "gameplay_endmatch.png",  // 72
    "gameplay_goal.png",  // 73
    "gameplay_ready.png",  // 74
    "rank_one.png",  // 75
    "rank_two.png",  // 76
    "rank_three.png",  // 77
    "rank_normal.png",  // 78
    "line_group.png",  // 79
    "select_club.png",  // 80
};

// English texts. Row 5 is the physics shape file, the same in both languages.
constexpr const char* R_StringEng[36] = {
    "1 Player",  // 0
    "2 Player",  // 1
    "World championship",  // 2
    "Brimzel cup",  // 3
    "Select my team",  // 4
    "brimzel_list_body.plist",  // 5
    "Player 1",  // 6
    "Player 2",  // 7
    "Computer",  // 8
    "World championship",  // 9
    "Brimzel cup",  // 10
    "Exit game?",  // 11
    "Play again?",  // 12
    "You will lose 0 - 4 if exit !",  // 13
    "Pos",  // 14
    "Club",  // 15
    "Score",  // 16
    "Win",  // 17
    "Draw",  // 18
    "Lost",  // 19
    "Couples",  // 20
    "Club1",  // 21
    "Club2",  // 22
    "Match 1",  // 23
    "Match 2",  // 24
    "You rejected!",  // 25
    "Next round!",  // 26
    "You lose because give up the match!",  // 27
    "Yes",  // 28
    "Start new season.",  // 29
    "You are champion!",  // 30
    "Good bye! See you in new season.",  // 31
    "final",  // 32
    "Result",  // 33
    "Share fail! Please try again.",  // 34
    "Share",  // 35
};

// Vietnamese texts, row for row with R_StringEng; UTF-8 with precomposed diacritics, as the fonts expect.
constexpr const char* R_StringVn[36] = {
    "1 Player",  // 0
    "2 Player",  // 1
    "World championship",  // 2
    "Brimzel cup",  // 3
    "Chọn đội",  // 4
    "brimzel_list_body.plist",  // 5
    "Player 1",  // 6
    "Player 2",  // 7
    "Computer",  // 8
    "World championship",  // 9
    "Brimzel cup",  // 10
    "Thoát game?",  // 11
    "Chơi lại?",  // 12
    "Bạn sẽ thua 0 - 4!",  // 13
    "Hạng",  // 14
    "CLB",  // 15
    "Điểm",  // 16
    "Thắng",  // 17
    "Hòa",  // 18
    "Thua",  // 19
    "Cặp đấu",  // 20
    "CLB 1",  // 21
    "CLB 2",  // 22
    "Lượt đi",  // 23
    "Lượt về",  // 24
    "Bạn đã bị loại.",  // 25
    "Vòng tiếp theo.",  // 26
    "Bạn đã thua vì bỏ cuộc nhiều lần.",  // 27
    "Yes",  // 28
    "Đang tạo mùa giải mới.",  // 29
    "Bạn là nhà vô địch!",  // 30
    "Chào tạm biệt! Hẹn gặp bạn vào mùa giải mới.",  // 31
    "Chung kết",  // 32
    "Kết quả",  // 33
    "Chia sẻ thất bai! Vui lòng thử lại.",  // 34
    "Share",  // 35
};

// Quick-match and league-result sides, English build.
constexpr const char* R_ImgAvatar[20] = {
    "W/Brazil.jpg",  // 0
    "L/Canada.jpg",  // 1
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
constexpr const char* R_ImgAvatarVN[20] = {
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

// League clubs, English build.
constexpr const char* R_ImgAvatarPre[20] = {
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
constexpr const char* R_ImgAvatarPreVN[20] = {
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
constexpr const char* R_ImgAvatarCham[32] = {
    "W/Algeria.jpg",  // 0
    "W/Argentina.jpg",  // 1
    "W/Australia.jpg",  // 2
    "W/Belgium.jpg",  // 3
    "W/Bosnia.jpg",  // 4
    "W/Brazil.jpg",  // 5
    "W/Cameroon.jpg",  // 6
    "W/Chile.jpg",  // 7
    "W/Colombia.jpg",  // 8
    "W/Costarica.jpg",  // 9
    "W/Cotedivoire.jpg",  // 10
    "W/Croatia.jpg",  // 11
    "W/Ecuador.jpg",  // 12
    "W/England.jpg",  // 13
    "W/France.jpg",  // 14
    "W/Germany.jpg",  // 15
    "W/Ghana.jpg",  // 16
    "W/Greece.jpg",  // 17
    "W/Honduras.jpg",  // 18
    "W/Iran.jpg",  // 19
    "W/Italy.jpg",  // 20
    "W/Japan.jpg",  // 21
    "W/Mexico.jpg",  // 22
    "W/Netherlands.jpg",  // 23
    "W/Nigeria.jpg",  // 24
    "W/Portugal.jpg",  // 25
    "W/Russia.jpg",  // 26
    "W/Southkorea.jpg",  // 27
    "W/Spain.jpg",  // 28
    "W/Switzerland.jpg",  // 29
    "W/Uruguay.jpg",  // 30
    "W/Usa.jpg",  // 31
};

// Formation diagrams; the row is the formation number of the formation picker.
constexpr const char* R_ImgDiagrams[8] = {
    "form_default.png",  // 0
    "form_1.png",  // 1
    "form_2.png",  // 2
    "form_3.png",  // 3
    "form_4.png",  // 4
    "form_5.png",  // 5
    "form_6.png",  // 6
    "form_7.png",  // 7
};

// Pitch pictures.
constexpr const char* R_ImgStadium[3] = {
    "stadium_default.jpg",  // 0
    "stadium2.jpg",  // 1
    "stadium3.jpg",  // 2
};

// Sounds, Vietnamese build (the commentary rows 10 to 19 exist only in Vietnamese).
constexpr const char* R_Sound[20] = {
    "sound/bg_music.mp3",  // 0
    "sound/whistle.mp3",  // 1
    "sound/touch.mp3",  // 2
    "sound/boo.mp3",  // 3
    "sound/foul.mp3",  // 4
    "sound/shot_ball.mp3",  // 5
    "sound/in_goal.mp3",  // 6
    "sound/splash.mp3",  // 7
    "sound/menu_sound.mp3",  // 8
    "sound/finish_cup.mp3",  // 9
    "sound/start_match.mp3",  // 10
    "sound/danger.mp3",  // 11
    "sound/danger 2.mp3",  // 12
    "sound/not_goal.mp3",  // 13
    "sound/mentality.mp3",  // 14
    "sound/shot_sleazy2.mp3",  // 15
    "sound/shot_sleazy3.mp3",  // 16
    "sound/swith_false.mp3",  // 17
    "sound/not_succes.mp3",  // 18
    "sound/shot_many.mp3",  // 19
};

// Sounds, English build: rows 10 to 19 are empty, so those requests stay silent.
constexpr const char* R_SoundEng[20] = {
    "sound/bg_music.mp3",  // 0
    "sound/whistle.mp3",  // 1
    "sound/touch.mp3",  // 2
    "sound/boo.mp3",  // 3
    "sound/foul.mp3",  // 4
    "sound/shot_ball.mp3",  // 5
    "sound/goal1.mp3",  // 6
    "sound/splash.mp3",  // 7
    "sound/menu_sound.mp3",  // 8
    "sound/finish_cup.mp3",  // 9
    "",  // 10
    "",  // 11
    "",  // 12
    "",  // 13
    "",  // 14
    "",  // 15
    "",  // 16
    "",  // 17
    "",  // 18
    "",  // 19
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

}  // namespace

}  // namespace ResDefault
