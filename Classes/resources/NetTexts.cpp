// The network texts; the language is the one the rest of the game shows.
#include "resources/NetTexts.h"

#include "engine/Director.h"
#include "resources/Res.h"

// Holds the English and Vietnamese network messages in two tables and picks a row by the current
// language code. Both tables follow the order of NetText::Row, so a new text needs its row at the
// same place in each. Rows with %d or %s are returned as they stand, for the caller to fill in.
const char* const R_NetTextEng[NetText::Count] = {
    "Waiting for the other player…",
    "%d s",
    "The other player left the match.",
    "The other player did not come back.",
    "The other player has version %s.",
    "No connection to the other player.",
    "Play on this device",
    "Host a match",
    "Join a match",
    "Room code",
    "Room code or address",
    "Connecting…",
    "Give this code to the other player",
    "Six letters, or an address HOST:PORT",
    "The match is over.",
    "Leave the match? It ends here for both players.",
};

// Placeholders must match the English rows in type and order, as a caller gets either table's row
// from the same call.
const char* const R_NetTextVn[NetText::Count] = {
    "Đang chờ người chơi kia…",
    "%d giây",
    "Người chơi kia đã rời trận đấu.",
    "Người chơi kia không quay lại.",
    "Người chơi kia dùng phiên bản %s.",
    "Không kết nối được với người chơi kia.",
    "Chơi trên máy này",
    "Tạo trận đấu",
    "Tham gia trận đấu",
    "Mã phòng",
    "Mã phòng hoặc địa chỉ",
    "Đang kết nối…",
    "Hãy gửi mã này cho người chơi kia",
    "Sáu chữ cái, hoặc địa chỉ HOST:PORT",
    "Trận đấu đã kết thúc.",
    "Rời trận đấu? Trận đấu sẽ kết thúc cho cả hai người chơi.",
};

std::string netText(NetText::Row row) {
  // The code is asked for on each call; mEnglish in Res is not consulted.
  const bool english = Res::languageArgument(eng::Director::getInstance()->getCurrentLanguageCode()) != 0;
  return (english ? R_NetTextEng : R_NetTextVn)[row];
}
