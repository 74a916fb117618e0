// Pictures that claim more pixels than the game ever draws are not decoded: a 110 KB PNG of
// 30000 x 30000 once took 6.9 GB, a JPEG header claiming 20000 x 20000 6.1 GB. They get the
// missing-asset stand-in and one log line; every picture within the limit is decoded as before.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/TextFiles.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {

enum class Kind { Png, Jpeg };

/// A grey picture of `width` x `height` as the bytes of a PNG or JPEG file.
std::string pictureBytes(Kind kind, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return "";
  SDL_FillRect(surface, nullptr, 0xFF808080u);
  const std::string path = ::testing::TempDir() + "brimzel-picture-" + std::to_string(::getpid());
  const int failed = kind == Kind::Png ? IMG_SavePNG(surface, path.c_str()) : IMG_SaveJPG(surface, path.c_str(), 90);
  SDL_FreeSurface(surface);
  const std::string bytes = failed ? std::string() : testfiles::readFile(path);
  std::remove(path.c_str());
  return bytes;
}

/// The same file with the size its header claims changed (the picture data stays small).
std::string claiming(std::string bytes, Kind kind, int width, int height) {
  auto put = [&bytes](size_t at, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[at + i] = static_cast<char>(value & 0xFF);
  };
  if (kind == Kind::Png) {
    put(16, static_cast<uint32_t>(width), 4);
    put(20, static_cast<uint32_t>(height), 4);  // the decoder would stop at the CRC, after allocating
    return bytes;
  }
  const size_t frame = bytes.find("\xFF\xC0");
  if (frame == std::string::npos) return "";
  put(frame + 5, static_cast<uint32_t>(height), 2);
  put(frame + 7, static_cast<uint32_t>(width), 2);
  return bytes;
}

struct PictureCase {
  const char* name;
  std::string (*bytes)();
  int width, height;  // the header's size; 0 when it has none
  const char* logged;  // the one line logged, or nullptr when it is decoded
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureLimitTest : public EngineTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureLimitTest, IsDecodedOnlyWithinTheLimit) {
  const PictureCase& c = GetParam();
  const std::string bytes = c.bytes();
  ASSERT_FALSE(bytes.empty());
  int width = 0, height = 0;
  EXPECT_EQ(c.width > 0, eng::PictureHeader::readSize(bytes, width, height));
  EXPECT_EQ(c.width, width);
  EXPECT_EQ(c.height, height);

  const std::string name = std::string(c.name) + ".img";
  std::ofstream(eng::Files::assetsFolder() + "/" + name, std::ios::binary) << bytes;
  std::vector<std::string> lines;
  eng::setLogSink([](const std::string& line, void* all) { static_cast<std::vector<std::string>*>(all)->push_back(line); },
                  &lines);
  eng::Texture* texture = eng::TextureCache::getInstance()->addImage(name);
  eng::setLogSink(nullptr, nullptr);
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ(c.logged != nullptr, texture->isStandIn());
  if (c.logged) {
    EXPECT_EQ(std::vector<std::string>{c.logged}, lines);
  } else {
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(c.width, texture->getWidth());
    EXPECT_EQ(c.height, texture->getHeight());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureLimitTest,
    ::testing::Values(
        PictureCase{"small_png", [] { return pictureBytes(Kind::Png, 40, 30); }, 40, 30, nullptr},
        PictureCase{"small_jpeg", [] { return pictureBytes(Kind::Jpeg, 40, 30); }, 40, 30, nullptr},
        PictureCase{"widest_png", [] { return pictureBytes(Kind::Png, 8192, 2); }, 8192, 2, nullptr},
        PictureCase{"too_wide_png", [] { return pictureBytes(Kind::Png, 8193, 2); }, 8193, 2,
                    "picture not decoded: too_wide_png.img claims 8193 x 2 pixels, more than 8192 x 8192"},
        PictureCase{"too_tall_jpeg", [] { return pictureBytes(Kind::Jpeg, 8, 8193); }, 8, 8193,
                    "picture not decoded: too_tall_jpeg.img claims 8 x 8193 pixels, more than 8192 x 8192"},
        PictureCase{"png_claiming_30000", [] { return claiming(pictureBytes(Kind::Png, 16, 16), Kind::Png, 30000, 30000); },
                    30000, 30000, "picture not decoded: png_claiming_30000.img claims 30000 x 30000 pixels, more than 8192 x 8192"},
        PictureCase{"jpeg_claiming_20000", [] { return claiming(pictureBytes(Kind::Jpeg, 16, 16), Kind::Jpeg, 20000, 20000); },
                    20000, 20000, "picture not decoded: jpeg_claiming_20000.img claims 20000 x 20000 pixels, more than 8192 x 8192"},
        PictureCase{"jpeg_cut_in_its_header", [] { return pictureBytes(Kind::Jpeg, 16, 16).substr(0, 30); }, 0, 0,
                    "cannot decode picture jpeg_cut_in_its_header.img: no PNG or JPEG header gives its size"},
        PictureCase{"another_format", [] { return std::string("GIF89a\x10\x00\x10\x00", 10) + std::string(40, '\0'); }, 0, 0,
                    "cannot decode picture another_format.img: no PNG or JPEG header gives its size"}),
    [](const ::testing::TestParamInfo<PictureCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
