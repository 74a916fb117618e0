#include "engine/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace eng {

namespace {

/// Fonts stay open for the run, one per file and size.
TTF_Font* openFont(const std::string& asset, int size) {
  static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  auto key = std::make_pair(asset, size);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  TTF_Font* font = nullptr;
  if (!TTF_WasInit()) TTF_Init();
  if (Files::assetExists(asset)) {
    font = TTF_OpenFont(Files::fullPathForAsset(asset).c_str(), size);
    if (!font) log("cannot open font %s: %s", asset.c_str(), TTF_GetError());
  } else {
    Files::reportMissingAsset(asset);
  }
  fonts[key] = font;
  return font;
}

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
  TTF_Font* font = openFont(mFontAsset, static_cast<int>(mFontSize + 0.5f));
  if (!font || mText.empty()) {
    setContentSize(Size(0, font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f));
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

void Label::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  if (!mTexture) return;
  Rect whole(0, 0, static_cast<float>(mTexture->getWidth()), static_cast<float>(mTexture->getHeight()));
  auto alpha = static_cast<unsigned char>(opacity * mTextColor.a / 255);
  renderer.drawTexture(mTexture, whole, Rect(0, 0, mContentSize.width, mContentSize.height), transform,
                       Color4B(mColor.r, mColor.g, mColor.b, alpha));
}

}  // namespace eng
