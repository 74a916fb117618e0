#include "engine/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace eng {

namespace {

// Never destroyed: a thread still running while the process exits may still take it.
std::mutex& fontsMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
// Asset and size; null: not usable. Never destroyed: the fonts stay open until the process ends.
auto& gFonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
std::set<std::string> gReportedFonts;
std::vector<std::string> gFallbackFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
};

// A font file can open and still draw nothing (its outlines damaged or gone): a probe text
// must leave some pixel lit for the font to be used.
bool drawsLetters(TTF_Font* font) {
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, "Ag", SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(drawn);
  bool lit = false;
  for (int y = 0; argb && y < argb->h && !lit; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w && !lit; ++x) lit = (row[x] >> 24) != 0;
  }
  SDL_FreeSurface(argb);
  return lit;
}

// Opens a font file that draws; null with `reason` when it does not open or draws nothing.
TTF_Font* openDrawingFont(const std::string& path, int size, std::string& reason) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    reason = TTF_GetError();
  } else if (!drawsLetters(font)) {
    TTF_CloseFont(font);
    font = nullptr;
    reason = "it opens but draws no letters";
  }
  return font;
}

// The first fallback font that opens at this size and draws, or null. Caller holds fontsMutex().
TTF_Font* openFallbackLocked(int size, std::string& used) {
  std::string ignored;
  for (const std::string& path : gFallbackFonts) {
    if (TTF_Font* font = openDrawingFont(path, size, ignored)) {
      used = path;
      return font;
    }
  }
  return nullptr;
}

/// Fonts stay open for the run, one per file and size; a font that cannot be used gives the
/// fallback (and `standIn` true), or null when no fallback opens either.
TTF_Font* openFont(const std::string& asset, int size, bool& standIn) {
  std::lock_guard<std::mutex> lock(fontsMutex());
  standIn = false;
  auto key = std::make_pair(asset, size);
  auto found = gFonts.find(key);
  if (found != gFonts.end() && found->second) return found->second;
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* font = nullptr;
  std::string reason;
  if (found == gFonts.end()) {
    if (Files::assetExists(asset)) {
      font = openDrawingFont(Files::fullPathForAsset(asset), size, reason);
    } else {
      Files::reportMissingAsset(asset);  // the usual one line for a missing file
    }
    gFonts[key] = font;
    if (font) return font;
  }
  // Not cached as the label's font: the stand-in is looked up again each time, so the
  // fallback key below does the caching.
  standIn = true;
  std::string used;
  auto fallbackKey = std::make_pair(std::string("\n fallback"), size);
  auto fallback = gFonts.find(fallbackKey);
  if (fallback == gFonts.end()) {
    fallback = gFonts.emplace(fallbackKey, openFallbackLocked(size, used)).first;
  }
  if (!reason.empty() && gReportedFonts.insert(asset).second) {
    log("cannot open font %s: %s; its text is drawn %s", asset.c_str(), reason.c_str(),
        fallback->second ? "with a fallback font" : "as boxes");
  }
  return fallback->second;
}

}  // namespace

void Label::setFallbackFonts(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(fontsMutex());
  gFallbackFonts = paths;
}

void Label::forgetFonts() {
  std::lock_guard<std::mutex> lock(fontsMutex());
  for (auto& entry : gFonts) {
    if (entry.second) TTF_CloseFont(entry.second);
  }
  gFonts.clear();
  gReportedFonts.clear();
}

namespace {

/// A wrapped rendering is as wide as the wrap width; keep only the columns the text uses, so
/// the label is as wide as its widest line (the lines keep their alignment to each other).
SDL_Surface* cropToText(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return nullptr;
  int minX = argb->w, maxX = -1;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  }
  if (maxX < minX || (minX == 0 && maxX == argb->w - 1)) return argb;
  SDL_Surface* cropped = SDL_CreateRGBSurfaceWithFormat(0, maxX - minX + 1, argb->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!cropped) return argb;
  SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
  SDL_Rect from{minX, 0, maxX - minX + 1, argb->h};
  SDL_BlitSurface(argb, &from, cropped, nullptr);
  SDL_FreeSurface(argb);
  return cropped;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontAsset, float size, float maxLineWidth,
                            TextAlignment alignment) {
  auto* label = new Label();
  if (!label->init()) {
    delete label;
    return nullptr;
  }
  label->mFontAsset = fontAsset;
  label->mFontSize = size;
  label->mMaxLineWidth = maxLineWidth;
  label->mAlignment = alignment;
  label->mText = text;
  label->render();
  label->autorelease();
  return label;
}

Label::~Label() {
  if (mTexture) mTexture->release();
}

bool Label::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Label::setString(const std::string& text) {
  if (text == mText) return;
  mText = text;
  render();
}

void Label::setMaxLineWidth(float width) {
  mMaxLineWidth = width;
  render();
}

void Label::setAlignment(TextAlignment alignment) {
  mAlignment = alignment;
  render();
}

void Label::setTextColor(const Color4B& color) {
  mTextColor = color;
  setColor(Color3B(color.r, color.g, color.b));
}

void Label::render() {
  if (mTexture) {
    mTexture->release();
    mTexture = nullptr;
  }
  mLineCount = 0;
  if (mText.size() > kMaxTextBytes) {
    refuseLongText();
    return;
  }
  bool standIn = false;
  TTF_Font* font = openFont(mFontAsset, static_cast<int>(mFontSize + 0.5f), standIn);
  if (mText.empty()) {
    setContentSize(Size(0, font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f));
    return;
  }
  if (!font) {
    renderStandInBox();
    return;
  }
  switch (mAlignment) {
    case TextAlignment::Left: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT); break;
    case TextAlignment::Center: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER); break;
    case TextAlignment::Right: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_RIGHT); break;
  }
  SDL_Color white{255, 255, 255, 255};
  Uint32 wrap = mMaxLineWidth > 0.0f ? static_cast<Uint32>(mMaxLineWidth) : 0u;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, mText.c_str(), white, wrap);
  if (!surface) {
    log("cannot draw text with %s: %s", mFontAsset.c_str(), TTF_GetError());
    setContentSize(Size(0, 0));
    return;
  }
  if (wrap > 0) surface = cropToText(surface);
  if (!surface) {
    setContentSize(Size(0, 0));
    return;
  }
  const int skip = std::max(1, TTF_FontLineSkip(font));
  mLineCount = std::max(1, (surface->h + skip / 2) / skip);
  mTexture = Texture::createWithSurface(surface, "text");
  if (mTexture) {
    mTexture->retain();
    setContentSize(Size(static_cast<float>(mTexture->getWidth()), static_cast<float>(mTexture->getHeight())));
  }
}

void Label::refuseLongText() {
  // SDL_ttf lays a text out on the stack and draws it into one picture: a text of millions of
  // characters overflows the one and takes gigabytes for the other.
  log("text not drawn: more than %zu bytes: %s", kMaxTextBytes, quoted(mText, 24).c_str());
  setContentSize(Size(0, 0));
}

void Label::renderStandInBox() {
  // About half the font size a character and 1.2 times it a line, wrapped like text would be.
  const float charWidth = std::max(1.0f, mFontSize * 0.5f);
  const float lineHeight = std::max(2.0f, mFontSize * 1.2f);
  int widest = 0, lines = 0;
  size_t start = 0;
  while (start <= mText.size()) {
    size_t end = mText.find('\n', start);
    if (end == std::string::npos) end = mText.size();
    int characters = 0;
    for (size_t i = start; i < end; ++i) characters += (static_cast<unsigned char>(mText[i]) & 0xC0) != 0x80;
    int perLine = characters;
    if (mMaxLineWidth > 0.0f) perLine = std::min(characters, std::max(1, static_cast<int>(mMaxLineWidth / charWidth)));
    widest = std::max(widest, perLine);
    lines += perLine > 0 ? (characters + perLine - 1) / perLine : 1;
    start = end + 1;
  }
  const int w = std::max(4, static_cast<int>(static_cast<float>(widest) * charWidth));
  const int h = std::max(4, static_cast<int>(static_cast<float>(lines) * lineHeight));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    setContentSize(Size(0, 0));
    return;
  }
  // Magenta like a missing picture, half see-through inside, solid at the edge.
  SDL_FillRect(surface, nullptr, 0xFFFF00FFu);
  const int border = std::max(1, std::min(w, h) / 12);
  SDL_Rect inside{border, border, w - 2 * border, h - 2 * border};
  SDL_FillRect(surface, &inside, 0x80FF00FFu);
  mLineCount = lines;
  mTexture = Texture::createWithSurface(surface, "text");
  if (mTexture) {
    mTexture->retain();
    setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
  }
}

void Label::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  if (!mTexture) return;
  Rect whole(0, 0, static_cast<float>(mTexture->getWidth()), static_cast<float>(mTexture->getHeight()));
  auto alpha = static_cast<unsigned char>(opacity * mTextColor.a / 255);
  renderer.drawTexture(mTexture, whole, Rect(0, 0, mContentSize.width, mContentSize.height), transform,
                       Color4B(mColor.r, mColor.g, mColor.b, alpha));
}

}  // namespace eng
