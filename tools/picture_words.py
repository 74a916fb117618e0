"""The words drawn into pictures, in every language the game speaks: one row per word, the English
first. English is drawn into the shared pictures; every other language gets its own copy of each
picture that carries words, in a folder of its own beside the shared ones ("vi/bt_yes.png"), which
the game's asset lookup finds first when that language is chosen. A picture without words has no
copies. Each word is fitted to the room its picture gives it (a longer word is drawn smaller).
"""

# Folder of each language's copies; English is the shared pictures themselves.
LANGUAGES = {"en": "", "vi": "vi"}

WORDS = {
    # key: (English, Vietnamese)
    "play": ("PLAY", "CHƠI"),
    "continue": ("CONTINUE", "TIẾP TỤC"),
    "accept": ("ACCEPT", "ĐỒNG Ý"),
    "new": ("NEW", "MÙA MỚI"),
    "yes": ("YES", "CÓ"),
    "no": ("NO", "KHÔNG"),
    "ok": ("OK", "ĐỒNG Ý"),
    "one_player": ("1 PLAYER", "1 NGƯỜI"),
    "two_player": ("2 PLAYER", "2 NGƯỜI"),
    "easy": ("EASY", "DỄ"),
    "normal": ("NORMAL", "VỪA"),
    "hard": ("HARD", "KHÓ"),
    "expert": ("EXPERT", "CAO THỦ"),
    "ready": ("READY", "SẴN SÀNG"),
    "goal": ("GOAL!", "VÀO!"),
    "full_time": ("FULL TIME", "HẾT GIỜ"),
    "foul": ("FOUL", "PHẠM LỖI"),
    "brimzel_cup": ("BRIMZEL CUP", "CÚP BRIMZEL"),
    "world_championship": ("WORLD CHAMPIONSHIP", "VÔ ĐỊCH THẾ GIỚI"),
    "formation": ("FORMATION", "ĐỘI HÌNH"),
    "stats": ("STATS", "THỐNG KÊ"),
    "statistics": ("STATISTICS", "THỐNG KÊ"),
    "close": ("CLOSE", "ĐÓNG"),
    "export": ("EXPORT CSV", "XUẤT CSV"),
    "chart": ("CHART", "BIỂU ĐỒ"),
    "table": ("TABLE", "BẢNG"),
    "practice": ("PRACTICE", "LUYỆN TẬP"),
    "undo": ("UNDO", "HOÀN TÁC"),
    "reset": ("RESET", "ĐẶT LẠI"),
}

_COLUMN = {"en": 0, "vi": 1}


def word(key, language):
    """The word `key` in `language` ("en", "vi")."""
    return WORDS[key][_COLUMN[language]]
