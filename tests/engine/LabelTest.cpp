// A label wraps its text at the maximum line width: more lines, none wider than asked.
#include "EngineFixture.h"

#include "engine/Files.h"
#include "engine/Label.h"

namespace {

using LabelTest = EngineTest;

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
  const Case cases[] = {{natural + 10, 1}, {natural / 2 + 20, 2}, {300, 3}, {150, 6}};
  int previousLines = 0;
  for (const Case& c : cases) {
    eng::Label* label = eng::Label::createWithTTF(text, font, 26, c.maxWidth);
    EXPECT_GE(label->getLineCount(), c.minLines) << "max width " << c.maxWidth;
    EXPECT_GE(label->getLineCount(), previousLines) << "a narrower label cannot have fewer lines";
    EXPECT_LE(label->getContentSize().width, c.maxWidth) << "max width " << c.maxWidth;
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

}  // namespace
