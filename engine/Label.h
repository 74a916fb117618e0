// Text drawn with a TrueType font (UTF-8, any script the font has), on one or several lines:
// a maximum line width wraps it, and the lines are aligned left, centred or right.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Texture;

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
 public:
  /// The longest text a label draws, in bytes of UTF-8: far more than any screen shows, and
  /// small enough that no text, wherever it came from, takes more than a few megabytes to draw.
  /// A longer text draws nothing and is logged ("text not drawn: more than 4096 bytes:
  /// 'Brimzel FC Brimzel FC Brim...' (10000000 bytes)").
  static constexpr size_t kMaxTextBytes = 4096;

  /// `fontAsset` is an asset name such as "fonts/UTM Helve.ttf"; `size` the font size in
  /// design units. A font that is missing, cannot be opened or opens but draws nothing is
  /// logged once ("missing asset: NAME", or "cannot open font NAME: ...") and a stand-in keeps
  /// the text visible: the first of the fallback fonts that opens and draws, else a magenta box
  /// of about the text's size per line.
  /// Only an empty text, or one longer than kMaxTextBytes, draws nothing.
  static Label* createWithTTF(const std::string& text, const std::string& fontAsset, float size,
                              float maxLineWidth = 0.0f, TextAlignment alignment = TextAlignment::Center);
  ~Label() override;
  bool init() override;

  /// Full paths of the fonts tried, in order, when a label's own font cannot be used. By
  /// default the system's DejaVu Sans where distributions put it; an empty list leaves boxes.
  static void setFallbackFonts(const std::vector<std::string>& paths);
  /// Forgets the fonts opened and reported (tests switch assets folders between cases).
  static void forgetFonts();

  void setString(const std::string& text);
  const std::string& getString() const { return mText; }
  /// 0: no wrapping (only at newlines).
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return mMaxLineWidth; }
  void setAlignment(TextAlignment alignment);
  void setTextColor(const Color4B& color);
  float getFontSize() const { return mFontSize; }
  /// Number of lines after wrapping.
  int getLineCount() const { return mLineCount; }

  void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) override;

 private:
  void render();
  void refuseLongText();
  void renderStandInBox();

  std::string mText;
  std::string mFontAsset;
  float mFontSize = 12.0f;
  float mMaxLineWidth = 0.0f;
  TextAlignment mAlignment = TextAlignment::Center;
  Color4B mTextColor{255, 255, 255, 255};
  Texture* mTexture = nullptr;
  int mLineCount = 0;
};

}  // namespace eng
