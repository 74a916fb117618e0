// The resource singleton: hands out picture, text, avatar, diagram, stadium and sound names by index,
// from the tables of the language chosen at start-up.
#pragma once

#include "resources/ResDefault.h"

#include <cstddef>
#include <string>
#include <vector>

/// Plain object created on first use and kept for the whole run; every operation is static.
///
/// Language: initRes picks English or Vietnamese for the texts, the two avatar tables and the sounds;
/// pictures, championship sides, diagrams and stadiums are shared. Until initRes is first called the
/// English tables are in use, so code that runs before start-up (tests, tools) reads English.
///
/// Indices outside a table: the lookup returns "" and logs one line naming the table and the index
/// ("Res: index 81 outside R_Img (81 rows)"), so a bad index shows up as a missing picture or a
/// silent sound instead of a crash.
///
/// Threads: lookups only read, so the sound and results workers may call them at any time; initRes is
/// meant for start-up, before those workers exist.
class Res {
 public:
  /// The singleton; null until the first getInstance() (or the first call of any operation below).
  static Res* instance;

  /// Returns the singleton, creating it (with the English tables) on the first call.
  static Res* getInstance();

  /// Chooses the language tables: non-zero selects English, zero Vietnamese. Called once by start-up
  /// with languageArgument(device language); tests call it again to switch. The pictures follow:
  /// Vietnamese looks for a picture's own Vietnamese copy first (the assets' folder kVietnameseFolder,
  /// where the asset generator writes every picture that carries words, worded in Vietnamese).
  static void initRes(int english);
  static constexpr const char* kVietnameseFolder = "vi";

  /// The title of a championship group, 0 to 7 ("GROUP A" .. "GROUP H", or "BẢNG A" ..), in the
  /// language chosen.
  static std::string groupTitle(int group);
  /// The mark over a goal's instant replay: "REPLAY", or "PHÁT LẠI", in the language chosen.
  static std::string replayMark();

  /// Start-up's language rule: 0 (Vietnamese) for exactly "vi" or "vn", 1 (English) for every other
  /// code, "" included. The comparison is exact: the engine reports a lower-case code, so "VI" is
  /// not a code it hands out and falls to English like any other unknown one.
  static int languageArgument(const std::string& code);

  /// A side's displayed name: its avatar path without the folder letter, the slash and ".jpg"
  /// ("W/Brazil.jpg" gives "Brazil"). A path shorter than 6 characters gives "".
  static std::string teamName(const std::string& avatarPath);

  /// Every distinct file name in the picture, avatar, diagram, stadium and sound tables of both
  /// languages, in table order, empty rows left out. Paths are relative to the assets folder.
  static std::vector<std::string> assetFileNames();

  // Lookups: a copy of the row `index` of the table currently chosen ("" outside the table). Pass the
  // row's name from ResDefault.h (`getImg(Img::BtBack)`, `getSound(Snd::Touch)`), never a bare number.
  static std::string getImg(int index);             ///< R_Img
  static std::string getString(int index);          ///< R_StringEng / R_StringVn
  static std::string getImgAvatar(int index);       ///< R_ImgAvatar / R_ImgAvatarVN
  static std::string getImgAvatarVN(int index);     ///< same table as getImgAvatar (the language's)
  static std::string getImgAvatarPre(int index);    ///< R_ImgAvatarPre / R_ImgAvatarPreVN
  static std::string getImgAvatarPreVN(int index);  ///< same table as getImgAvatarPre (the language's)
  static std::string getImgAvatarCham(int index);   ///< R_ImgAvatarCham
  static std::string getImgStadium(int index);      ///< R_ImgStadium
  static std::string getImgDiagrams(int index);     ///< R_ImgDiagrams
  static std::string getSound(int index);           ///< R_SoundEng / R_Sound

 private:
  /// A reference to one of the ResDefault arrays, with its size and its name for the log.
  struct Table {
    const char* const* rows;
    int count;
    const char* name;
  };

  Res();

  template <std::size_t N>
  static Table table(const char* const (&rows)[N], const char* name) {
    return Table{rows, static_cast<int>(N), name};
  }
  static std::string lookup(const Table& table, int index);

  Table mImages;
  Table mTexts;
  Table mAvatars;
  Table mAvatarsPre;
  Table mAvatarsCham;
  Table mDiagrams;
  Table mStadiums;
  Table mSounds;
  bool mEnglish = true;
};
