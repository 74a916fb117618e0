// A label wraps its text at the maximum line width: more lines, none wider than asked.
#include "EngineFixture.h"

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using LabelTest = EngineTest;

// Measures the text on a single line first, then wraps it at ever smaller widths and compares
// lines, width and height with that measure.
TEST_F(LabelTest, WrapsAtTheMaximumLineWidth) {
  // Any TrueType font will do; the system's DejaVu is always there on our machines.
  eng::Files::setAssetsFolder("/usr/share/fonts/truetype");
  const std::string font = "dejavu/DejaVuSans.ttf";
  ASSERT_TRUE(eng::Files::assetExists(font)) << "no font at " << eng::Files::fullPathForAsset(font);
  const std::string text = "The ball crossed the line and the crowd rose as one to cheer the goal";
  eng::Label* single = eng::Label::createWithTTF(text, font, 26);
  ASSERT_EQ(single->getLineCount(), 1);
  const float natural = single->getContentSize().width;
  struct Case {
    float maxWidth;
    int minLines;
  };
  // The first two widths derive from the measured one, so they suit the font's real metrics: a
  // natural width of 900 would give 910 and 470. The widths must go from wide to narrow, because
  // each line count is compared with the one before.
  const Case cases[] = {{natural + 10, 1}, {natural / 2 + 20, 2}, {300, 3}, {150, 6}};
  int previousLines = 0;
  for (const Case& c : cases) {
    eng::Label* label = eng::Label::createWithTTF(text, font, 26, c.maxWidth);
    EXPECT_GE(label->getLineCount(), c.minLines) << "max width " << c.maxWidth;
    EXPECT_GE(label->getLineCount(), previousLines) << "a narrower label cannot have fewer lines";
    EXPECT_LE(label->getContentSize().width, c.maxWidth) << "max width " << c.maxWidth;
    // Three lines must be higher than 2.5 single ones; the half line leaves room for spacing that
    // differs from a lone line's height.
    EXPECT_GT(label->getContentSize().height,
              single->getContentSize().height * (static_cast<float>(label->getLineCount()) - 0.5f))
        << "max width " << c.maxWidth << ", " << label->getLineCount() << " lines";
    previousLines = label->getLineCount();
  }
  // Changing the width afterwards wraps the same way.
  single->setMaxLineWidth(300);
  EXPECT_GE(single->getLineCount(), 3);
  EXPECT_LE(single->getContentSize().width, 300.0f);
}

/// The font file at `path` with its glyph locations zeroed: it still opens, and every letter
/// in it is empty.
std::string withoutOutlines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Font files store numbers with the high byte first: bytes 0x01 0x2C read as 300. The cast to
  // unsigned char keeps bytes above 0x7F from turning negative.
  auto number = [&font](size_t at, int bytes) {
    size_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(font[at + i]);
    return value;
  };
  // The table count is two bytes at offset 4. A file that could not be read gives an empty string,
  // so no tables, and comes back as it is.
  const size_t tables = font.size() > 12 ? number(4, 2) : 0;
  for (size_t i = 0; i < tables; ++i) {
    // The records follow a 12-byte header and take 16 bytes each, so record 2 starts at 44.
    const size_t record = 12 + 16 * i;  // tag, checksum, offset, length
    // "loca" holds where each glyph's data starts, and a glyph ends where the next begins; all
    // zeros make every length 0. The file keeps its size, so the other tables stay where their
    // records say.
    if (font.compare(record, 4, "loca") == 0) std::fill_n(font.begin() + static_cast<long>(number(record + 8, 4)), number(record + 12, 4), '\0');
  }
  return font;
}

// A club name of ten million characters from a damaged store once overflowed the stack inside
// the font library; one of a million took 3.6 GB.
TEST_F(LabelTest, ATextPastTheLimitIsNotDrawnAndIsLogged) {
  eng::Files::setAssetsFolder("/usr/share/fonts/truetype");
  const std::string font = "dejavu/DejaVuSans.ttf";
  struct Lines {
    std::vector<std::string> all;
    // The sink is a plain function with a context pointer, so the object to fill comes in through
    // `self`.
    static void collect(const std::string& line, void* self) { static_cast<Lines*>(self)->all.push_back(line); }
  };
  struct LongCase {
    size_t bytes;
    bool drawn;
  };
  // The two sides of the limit, then a text far beyond it: 4096 bytes are drawn, 4097 are not.
  for (const LongCase& c : {LongCase{eng::Label::kMaxTextBytes, true}, LongCase{eng::Label::kMaxTextBytes + 1, false},
                            LongCase{1000000, false}}) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes");
    const std::string text(c.bytes, 'W');
    Lines lines;
    eng::setLogSink(&Lines::collect, &lines);
    // Starting from a short, drawn text means that a width of 0 afterwards comes from the long one
    // and is not just the label's first state.
    eng::Label* label = eng::Label::createWithTTF("Brimzel FC", font, 20, 600);
    label->setString(text);
    // The sink points at `lines`, which ends with this pass of the loop, so it is taken off before
    // anything can return early.
    eng::setLogSink(nullptr, nullptr);
    EXPECT_EQ(c.drawn, label->getContentSize().width > 0);
    EXPECT_EQ(c.drawn, label->getLineCount() > 0);
    if (c.drawn) {
      EXPECT_TRUE(lines.all.empty());
    } else {
      ASSERT_EQ(1u, lines.all.size());
      // The message quotes only the start of the text and gives its full length, so it stays short
      // even for a million bytes.
      EXPECT_EQ("text not drawn: more than 4096 bytes: 'WWWWWWWWWWWWWWWWWWWWWWWW...' (" + std::to_string(c.bytes) +
                    " bytes)",
                lines.all[0]);
    }
    label->setString("Brimzel FC");
    EXPECT_GT(label->getContentSize().width, 0) << "a short text draws again";
  }
}

// Captions once vanished without a trace when their font was missing or broken.
TEST_F(LabelTest, AFontThatCannotBeUsedLeavesTheTextVisibleAndIsLoggedOnce) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  ASSERT_TRUE(std::filesystem::exists(dejavu));
  std::string folder = (std::filesystem::temp_directory_path() / "brimzel-fonts-XXXXXX").string();
  // mkdtemp writes the final name into the string's own buffer, so `folder` holds the real path
  // from here on.
  ASSERT_NE(nullptr, ::mkdtemp(folder.data()));
  std::filesystem::create_directories(folder + "/fonts");
  std::ofstream(folder + "/fonts/broken.ttf") << "not a font at all";
  std::ofstream(folder + "/fonts/damaged.ttf", std::ios::binary) << withoutOutlines(dejavu);
  struct Case {
    const char* name;
    const char* font;
    bool fallback;
    const char* line;  // the one line logged for it
  };
  // `line` is compared as a beginning only: for the broken font the rest of the message is left
  // open, and the check for its ending comes separately below.
  const Case cases[] = {
      {"broken font, fallback", "fonts/broken.ttf", true,
       "cannot open font fonts/broken.ttf: "},
      {"broken font, no fallback", "fonts/broken.ttf", false, "cannot open font fonts/broken.ttf: "},
      // Such a font once left every caption empty, with no fallback.
      {"damaged font, fallback", "fonts/damaged.ttf", true,
       "cannot open font fonts/damaged.ttf: it opens but draws no letters; its text is drawn with a fallback font"},
      {"damaged font, no fallback", "fonts/damaged.ttf", false,
       "cannot open font fonts/damaged.ttf: it opens but draws no letters; its text is drawn as boxes"},
      {"missing font, fallback", "fonts/none.ttf", true, "missing asset: fonts/none.ttf"},
      {"missing font, no fallback", "fonts/none.ttf", false, "missing asset: fonts/none.ttf"},
  };
  struct Lines {
    std::vector<std::string> all;
    static void collect(const std::string& line, void* self) { static_cast<Lines*>(self)->all.push_back(line); }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each font appears in two cases and its failure is logged once, so what is remembered about
    // fonts and missing assets must be cleared or the second case would log nothing.
    eng::Label::forgetFonts();
    eng::Files::clearMissingAssetReports();
    eng::Files::setAssetsFolder(folder);
    // The first fallback does not exist, so the search has to go on to the second, and without
    // logging a line for it.
    eng::Label::setFallbackFonts(c.fallback ? std::vector<std::string>{"/no/such/font.ttf", dejavu}
                                            : std::vector<std::string>{});
    Lines lines;
    eng::setLogSink(&Lines::collect, &lines);
    eng::Label* label = eng::Label::createWithTTF("GOAL!", c.font, 30);
    // A second size and a changed text are further chances to log the same failure again.
    eng::Label* smaller = eng::Label::createWithTTF("Full time", c.font, 20);
    label->setString("GOAL!!");
    eng::setLogSink(nullptr, nullptr);

    EXPECT_GT(label->getContentSize().width, 30.0f);
    EXPECT_GT(label->getContentSize().height, 20.0f);
    EXPECT_GT(smaller->getContentSize().width, 30.0f);
    ASSERT_EQ(1u, lines.all.size()) << "one line for the font, whatever its sizes and texts";
    EXPECT_EQ(0u, lines.all[0].find(c.line)) << lines.all[0];
    // Only the "cannot open" messages say what the text is drawn with; those for a missing asset
    // do not.
    if (std::string(c.line).rfind("cannot", 0) == 0) {
      EXPECT_NE(std::string::npos, lines.all[0].find(c.fallback ? "drawn with a fallback font" : "drawn as boxes"))
          << lines.all[0];
    }

    label->setPosition(eng::Vec2(600, 360));
    scene()->addChild(label);
    frames(1);
    const eng::Color4B middle = pixelAt(600, 360);
    if (c.fallback) {
      // The rectangle is centred on the label at (600, 360). Lit pixels are counted because the
      // exact centre may fall between two letters, while a box is filled there.
      EXPECT_GT(countLit(540, 330, 120, 60), 50) << "the text in the fallback font";
    } else {
      EXPECT_TRUE(middle.r > 100 && middle.b > 100 && middle.g < 60) << "a magenta box: " << describe(middle);
    }
    // Taken away so that the next case's frame shows only its own label.
    label->removeFromParent();
  }
  // Fonts and fallbacks are static and outlast the test, so the last case's empty fallback list
  // must not stay for the tests that follow.
  eng::Label::forgetFonts();
  eng::Label::setFallbackFonts({dejavu});
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
