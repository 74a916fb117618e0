// The generated assets against the resource tables: every named file is there and decodes the way
// the game will load it, and the fonts can draw every text of both languages.
#include "resources/Res.h"
#include "resources/ResDefault.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kAssetsDir = BRIMZEL_ASSETS_DIR;
const char* const kFonts[] = {"fonts/UTM Helve.ttf", "fonts/UTM HelveBold.ttf"};
const char* const kShapeFile = ResDefault::R_StringEng[Text::ShapeFile];
const char* const kProgressText = "Đang tạo mùa giải mới.";

std::string assetPath(const std::string& name) { return kAssetsDir + "/" + name; }

bool assetExists(const std::string& name) { return fs::is_regular_file(assetPath(name)); }

bool isSound(const std::string& name) { return name.rfind("sound/", 0) == 0; }

/// Every file the game opens by name: the tables' files, the two fonts and the shape file.
std::vector<std::string> everyAssetFile() {
  std::vector<std::string> names = Res::assetFileNames();
  names.insert(names.end(), std::begin(kFonts), std::end(kFonts));
  names.push_back(kShapeFile);
  return names;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

/// Reports every problem of one kind in a single failure, one line each.
void expectNoProblems(const std::vector<std::string>& problems, const std::string& what) {
  EXPECT_TRUE(problems.empty()) << problems.size() << " " << what << ":\n" << joinLines(problems);
}

// --- MP3 frame headers, for when no audio device can be opened to decode the sounds ---

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Length in bytes of the MPEG audio frame whose header starts at `at`, or 0 if there is none.
std::size_t mpegFrameLength(const std::vector<unsigned char>& data, std::size_t at) {
  if (at + 4 > data.size() || data[at] != 0xFF || (data[at + 1] & 0xE0) != 0xE0) {
    return 0;
  }
  const int version = (data[at + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved
  const int layer = (data[at + 1] >> 1) & 3;    // 1 is layer III
  const int bitrateIndex = data[at + 2] >> 4;
  const int rateIndex = (data[at + 2] >> 2) & 3;
  const int padding = (data[at + 2] >> 1) & 1;
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return 0;
  }
  static const int kBitrateV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int kBitrateV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int kRateV1[] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int kbps = mpeg1 ? kBitrateV1[bitrateIndex] : kBitrateV2[bitrateIndex];
  const int rate = kRateV1[rateIndex] / (mpeg1 ? 1 : (version == 2 ? 2 : 4));
  return static_cast<std::size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
}

/// "" when the file starts (after an optional ID3v2 tag) with two consecutive layer III frames.
std::string checkMp3Frames(const std::string& path) {
  const std::vector<unsigned char> data = readFile(path);
  std::size_t at = 0;
  if (data.size() >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
    const std::size_t tagSize = (data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 |
                                (data[9] & 0x7F);
    const bool footer = (data[5] & 0x10) != 0;
    at = 10 + tagSize + (footer ? 10 : 0);
  }
  const std::size_t first = mpegFrameLength(data, at);
  if (first == 0) {
    return "no MP3 frame header at byte " + std::to_string(at);
  }
  if (at + first < data.size() && mpegFrameLength(data, at + first) == 0) {
    return "no second MP3 frame at byte " + std::to_string(at + first);
  }
  return "";
}

// --- UTF-8 ---

/// Number of continuation bytes after a UTF-8 lead byte, or -1 if it cannot start a character.
int continuationBytes(unsigned char lead) {
  if (lead < 0x80) return 0;
  if ((lead & 0xE0) == 0xC0) return 1;
  if ((lead & 0xF0) == 0xE0) return 2;
  if ((lead & 0xF8) == 0xF0) return 3;
  return -1;
}

/// Code points of a UTF-8 text; false if it is not valid UTF-8.
bool decodeUtf8(const std::string& text, std::vector<std::uint32_t>* out) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int extra = continuationBytes(lead);
    if (extra < 0 || i + extra >= text.size()) {
      return false;
    }
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      cp = cp << 6 | (next & 0x3F);
    }
    out->push_back(cp);
    i += extra + 1;
  }
  return true;
}

std::string codePointName(std::uint32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// --- Tests ---

TEST(AssetFiles, EveryNamedFileExists) {
  std::vector<std::string> missing;
  const std::vector<std::string> names = everyAssetFile();
  for (const std::string& name : names) {
    if (!assetExists(name)) {
      missing.push_back("missing asset: " + name);
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << names.size() << " files missing under "
                               << kAssetsDir << ":\n"
                               << joinLines(missing);
}

TEST(AssetFiles, PicturesDecode) {
  ASSERT_NE(0, IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG)) << IMG_GetError();
  std::vector<std::string> problems;
  int checked = 0;
  for (const std::string& name : Res::assetFileNames()) {
    if (isSound(name) || !assetExists(name)) {
      continue;  // missing files are listed by EveryNamedFileExists
    }
    ++checked;
    SDL_Surface* picture = IMG_Load(assetPath(name).c_str());
    if (picture == nullptr) {
      problems.push_back("cannot decode " + name + ": " + IMG_GetError());
    } else if (picture->w <= 0 || picture->h <= 0) {
      problems.push_back("empty picture " + name);
    }
    SDL_FreeSurface(picture);
  }
  IMG_Quit();
  std::cout << "decoded " << checked << " pictures present under " << kAssetsDir << "\n";
  expectNoProblems(problems, "pictures do not decode");
}

TEST(AssetFiles, SoundsDecode) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bool deviceOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_Init(MIX_INIT_MP3) != 0 &&
                          Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  if (!deviceOpen) {
    std::cout << "dummy audio device did not open (" << SDL_GetError()
              << "); checking MP3 frame headers only, not decoding\n";
  }
  std::vector<std::string> problems;
  int checked = 0;
  for (const std::string& name : Res::assetFileNames()) {
    if (!isSound(name) || !assetExists(name)) {
      continue;  // missing files are listed by EveryNamedFileExists
    }
    ++checked;
    if (deviceOpen) {
      Mix_Chunk* sound = Mix_LoadWAV(assetPath(name).c_str());
      if (sound == nullptr) {
        problems.push_back("cannot decode " + name + ": " + Mix_GetError());
      } else if (sound->alen == 0) {
        problems.push_back("no samples in " + name);
      }
      Mix_FreeChunk(sound);
    } else {
      const std::string problem = checkMp3Frames(assetPath(name));
      if (!problem.empty()) {
        problems.push_back(name + ": " + problem);
      }
    }
  }
  if (deviceOpen) {
    Mix_CloseAudio();
  }
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::cout << (deviceOpen ? "decoded " : "frame-checked ") << checked << " sounds present under "
            << kAssetsDir << "\n";
  expectNoProblems(problems, "sounds do not decode");
}

// Labels draw glyph by glyph, so a code point the font lacks shows as a box on screen.
TEST(AssetFiles, FontsDrawEveryTextOfBothLanguages) {
  ASSERT_EQ(0, TTF_Init()) << TTF_GetError();
  std::vector<std::string> problems;
  for (const char* fontName : kFonts) {
    if (!assetExists(fontName)) {
      continue;  // listed by EveryNamedFileExists
    }
    TTF_Font* font = TTF_OpenFont(assetPath(fontName).c_str(), 32);
    if (font == nullptr) {
      problems.push_back(std::string("cannot open ") + fontName + ": " + TTF_GetError());
      continue;
    }
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, kProgressText, SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr || drawn->w <= 0) {
      problems.push_back(std::string(fontName) + " cannot draw \"" + kProgressText + "\": " + TTF_GetError());
    }
    SDL_FreeSurface(drawn);

    const std::pair<const char*, const char* const*> languages[] = {{"R_StringEng", ResDefault::R_StringEng},
                                                                   {"R_StringVn", ResDefault::R_StringVn}};
    std::set<std::uint32_t> reported;
    for (const auto& [tableName, texts] : languages) {
      for (std::size_t row = 0; row < std::size(ResDefault::R_StringEng); ++row) {
        std::vector<std::uint32_t> codePoints;
        if (!decodeUtf8(texts[row], &codePoints)) {
          problems.push_back(std::string(tableName) + "[" + std::to_string(row) + "] is not valid UTF-8");
          continue;
        }
        for (std::uint32_t cp : codePoints) {
          if (!TTF_GlyphIsProvided32(font, cp) && reported.insert(cp).second) {
            problems.push_back(std::string(fontName) + " lacks " + codePointName(cp) + " (first in " +
                               tableName + "[" + std::to_string(row) + "] \"" + texts[row] + "\")");
          }
        }
      }
    }
    TTF_CloseFont(font);
  }
  TTF_Quit();
  expectNoProblems(problems, "font problems");
}

}  // namespace
