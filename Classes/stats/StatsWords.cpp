/*
 * Holds the statistics' words as two constant tables and picks one by the game's current language.
 * The language is asked for on each call, so a screen that calls current() again after a change
 * gets the new words, while a reference it kept still points to the old table.
 */
#include "stats/StatsWords.h"

#include "engine/Director.h"
#include "resources/Res.h"

namespace {

// Filled by position: the strings must follow the order of the fields in StatsWords. All are const
// char*, so the compiler won't notice two swapped ones, and a string left out shifts those after
// it and leaves the last field null.
const StatsWords kEnglish = {
    "Match statistics", "Moves", "Shots", "On target", "Ball touches", "Possession", "Fouls", "Fastest launch",
    "Longest move", "Goals by disc", "Disc %d", "own goal", "OG", "No goals", "not in this record",
    "Statistics", "Matches", "Wins", "Win rate", "Goals for : against", "Longest winning streak", "Favourite side",
    "Favourite formation", "By mode and level", "Quick match", "Two players", "Brimzel cup", "Championship",
    "Win rate over the last %d matches", "Win rate over the last match",
    "No finished match yet: play one and its figures come here.",
    "Saved to %s", "The career could not be saved as a file.",
    "Kept by a later version of the game: shown as it is.",
    "Points by matchday", "You", "Leader", "Mean", "Matchday", "Your path", "Groups", "Final", "given up",
    "No match played yet in this championship.", "Opponents"};

// The %d and %s must match those of the English table, since the same formatting arguments serve
// both.
const StatsWords kVietnamese = {
    "Thống kê trận đấu", "Lượt đánh", "Cú sút", "Trúng đích", "Chạm bóng", "Kiểm soát bóng", "Phạm lỗi",
    "Cú đánh nhanh nhất", "Bóng đi xa nhất", "Bàn thắng theo quân", "Quân %d", "phản lưới", "PL", "Không có bàn thắng",
    "bản ghi không có",
    "Thống kê", "Số trận", "Thắng", "Tỉ lệ thắng", "Bàn thắng : thua", "Chuỗi thắng dài nhất", "Đội chơi nhiều nhất",
    "Đội hình chơi nhiều nhất", "Theo chế độ và mức", "Đấu nhanh", "Hai người", "Cúp Brimzel", "Giải vô địch",
    "Tỉ lệ thắng trong %d trận gần nhất", "Tỉ lệ thắng trong trận gần nhất",
    "Chưa có trận nào kết thúc: hãy chơi một trận.", "Đã lưu vào %s",
    "Không lưu được tệp thống kê.", "Do phiên bản mới hơn lưu: chỉ xem, không ghi.",
    "Điểm theo vòng đấu", "Bạn", "Đội đầu bảng", "Trung bình", "Vòng", "Đường đi của bạn", "Vòng bảng",
    "Chung kết", "bỏ cuộc", "Chưa có trận nào trong giải này.", "Đối thủ"};

// Any nonzero languageArgument counts as English, zero as Vietnamese.
bool english() { return Res::languageArgument(eng::Director::getInstance()->getCurrentLanguageCode()) != 0; }

}  // namespace

const StatsWords& StatsWords::current() { return english() ? kEnglish : kVietnamese; }

std::string StatsWords::levelName(const std::string& level) {
  const bool en = english();
  if (level == "easy") return en ? "Easy" : "Dễ";
  if (level == "normal") return en ? "Normal" : "Vừa";
  if (level == "hard") return en ? "Hard" : "Khó";
  if (level == "expert") return en ? "Expert" : "Cao thủ";
  if (level == "person") return en ? "Player" : "Người chơi";
  // An unknown level is shown under its stored name rather than as a blank.
  return level;
}
