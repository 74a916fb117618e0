// Lookups of the resource singleton and the start-up language rule.
#include "resources/Res.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "resources/ResDefault.h"

#include <mutex>
#include <set>

using namespace ResDefault;

// The log names the array itself, so the name can never drift from the table it describes.
#define TABLE(rows) table(rows, #rows)

// Hands out asset names and texts by index through one singleton that refers to the tables of the
// current language. The constructor starts with English, and initRes swaps four tables, mEnglish
// and the picture folder together. The getters all pass through lookup, which checks the index.
// groupTitle and replayMark choose their words by mEnglish, while assetFileNames ignores the
// language and walks both sets.
Res* Res::instance = nullptr;

// English until initRes says otherwise, so nothing that runs before start-up ever sees a null table.
Res::Res()
    : mImages(TABLE(R_Img)),
      mTexts(TABLE(R_StringEng)),
      mAvatars(TABLE(R_ImgAvatar)),
      mAvatarsPre(TABLE(R_ImgAvatarPre)),
      mAvatarsCham(TABLE(R_ImgAvatarCham)),
      mDiagrams(TABLE(R_ImgDiagrams)),
      mStadiums(TABLE(R_ImgStadium)),
      mSounds(TABLE(R_SoundEng)) {}

Res* Res::getInstance() {
  // The sound worker may be the first to ask, so creation must not race with the main thread.
  static std::once_flag created;
  // Callers on other threads wait here until the object is complete, so reading instance
  // afterwards needs no lock.
  std::call_once(created, [] { instance = new Res(); });
  return instance;
}

// The tables are overwritten one by one without a lock, so no lookup may run on another thread
// meanwhile.
void Res::initRes(int english) {
  Res* res = getInstance();
  if (english != 0) {
    res->mTexts = TABLE(R_StringEng);
    res->mAvatars = TABLE(R_ImgAvatar);
    res->mAvatarsPre = TABLE(R_ImgAvatarPre);
    res->mSounds = TABLE(R_SoundEng);
  } else {
    res->mTexts = TABLE(R_StringVn);
    res->mAvatars = TABLE(R_ImgAvatarVN);
    res->mAvatarsPre = TABLE(R_ImgAvatarPreVN);
    res->mSounds = TABLE(R_Sound);
  }
  res->mEnglish = english != 0;
  eng::Files::setLanguageFolder(english != 0 ? "" : kVietnameseFolder);
}

std::string Res::groupTitle(int group) {
  // A group outside 0 to 7 falls back to 'A': 2 gives 'C', 8 gives 'A'.
  const char letter = static_cast<char>('A' + (group < 0 || group > 7 ? 0 : group));
  return std::string(getInstance()->mEnglish ? "GROUP " : "BẢNG ") + letter;
}

std::string Res::replayMark() { return getInstance()->mEnglish ? "REPLAY" : "PHÁT LẠI"; }

int Res::languageArgument(const std::string& code) {
  return (code == "vi" || code == "vn") ? 0 : 1;
}

std::string Res::teamName(const std::string& avatarPath) {
  // "W/" in front, ".jpg" behind.
  const std::size_t kFolder = 2;
  const std::size_t kExtension = 4;
  // The sizes are unsigned, so without this test a short path would wrap the length below.
  // "W/Brazil.jpg" has 12 characters, and 12 - 2 - 4 leaves the 6 of "Brazil".
  if (avatarPath.size() < kFolder + kExtension) {
    return "";
  }
  return avatarPath.substr(kFolder, avatarPath.size() - kFolder - kExtension);
}

std::vector<std::string> Res::assetFileNames() {
  // The text tables are not walked, so the shape file named in their row 5 is not in the result.
  const Table files[] = {
      TABLE(R_Img),
      TABLE(R_ImgAvatar),
      TABLE(R_ImgAvatarVN),
      TABLE(R_ImgAvatarPre),
      TABLE(R_ImgAvatarPreVN),
      TABLE(R_ImgAvatarCham),
      TABLE(R_ImgDiagrams),
      TABLE(R_ImgStadium),
      TABLE(R_Sound),
      TABLE(R_SoundEng),
  };
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const Table& t : files) {
    for (int i = 0; i < t.count; ++i) {
      std::string name = t.rows[i];
      // insert() reports false for a name already seen: "cup.png" stands in rows 8 and 12 of R_Img
      // but is listed once, at its first place. The vector keeps table order, which the set would
      // sort away.
      if (!name.empty() && seen.insert(name).second) {
        names.push_back(name);
      }
    }
  }
  return names;
}

std::string Res::lookup(const Table& table, int index) {
  if (index < 0 || index >= table.count) {
    eng::log("Res: index %d outside %s (%d rows)", index, table.name, table.count);
    return "";
  }
  return table.rows[index];
}

std::string Res::getImg(int index) { return lookup(getInstance()->mImages, index); }
std::string Res::getString(int index) { return lookup(getInstance()->mTexts, index); }
std::string Res::getImgAvatar(int index) { return lookup(getInstance()->mAvatars, index); }
std::string Res::getImgAvatarVN(int index) { return lookup(getInstance()->mAvatars, index); }
std::string Res::getImgAvatarPre(int index) { return lookup(getInstance()->mAvatarsPre, index); }
std::string Res::getImgAvatarPreVN(int index) { return lookup(getInstance()->mAvatarsPre, index); }
std::string Res::getImgAvatarCham(int index) { return lookup(getInstance()->mAvatarsCham, index); }
std::string Res::getImgStadium(int index) { return lookup(getInstance()->mStadiums, index); }
std::string Res::getImgDiagrams(int index) { return lookup(getInstance()->mDiagrams, index); }
// English rows 10 to 19 are empty, so "" can also come from a valid index; only a bad one is
// logged.
std::string Res::getSound(int index) { return lookup(getInstance()->mSounds, index); }
