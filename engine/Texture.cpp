/*
 * Keeps each picture as a surface in memory and makes its SDL texture only when a renderer asks
 * for it. Because the surface stays, the texture can be made again after its renderer is gone or
 * another one draws it. Created textures are listed in a set under one mutex, which lets
 * forgetRenderer find everything tied to a renderer. That call must come before the renderer is
 * destroyed, since SDL frees a renderer's textures with it and the handles kept here would dangle.
 */
#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/FilterLevels.h"
#include "engine/Geometry.h"

namespace eng {

namespace {
// Never destroyed: a thread still running while the process exits may still take it.
std::mutex& liveMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
std::set<Texture*>& liveTextures() {
  static std::set<Texture*> textures;
  return textures;
}

/// The CPU painter's streaming texture of each renderer (under liveMutex).
struct Scratch {
  SDL_Texture* texture = nullptr;
  // The size allocated, which may exceed what was asked for; both are 0 while there is no texture.
  int width = 0, height = 0;
};
std::map<SDL_Renderer*, Scratch>& scratches() {
  static auto* all = new std::map<SDL_Renderer*, Scratch>();
  return *all;
}
}  // namespace

// Takes over `surface`, which is freed even when the conversion fails, so the caller must not use
// it afterwards.
Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name) {
  if (!surface) return nullptr;
  // One pixel format everywhere keeps blending and read-back simple.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!converted) return nullptr;
  SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
  auto* texture = new Texture();
  texture->mSurface = converted;
  texture->mWidth = converted->w;
  texture->mHeight = converted->h;
  texture->mName = name;
  {
    std::lock_guard<std::mutex> lock(liveMutex());
    liveTextures().insert(texture);
  }
  texture->autorelease();
  return texture;
}

Texture* Texture::createStandIn(const std::string& name, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const int cell = 8;
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      // Squares of 8 pixels alternate: (0, 0) adds up to 0 and is magenta, (8, 0) to 1 and is
      // black, (8, 8) to 2 and is magenta again.
      bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      row[x] = magenta ? 0xFFFF00FFu : 0xFF000000u;
    }
  }
  Texture* texture = createWithSurface(surface, name);
  if (texture) texture->mStandIn = true;
  return texture;
}

Texture::~Texture() {
  {
    std::lock_guard<std::mutex> lock(liveMutex());
    // The texture leaves the set before its handles are freed, so forgetRenderer cannot come upon
    // freed ones.
    liveTextures().erase(this);
  }
  if (mSdlTexture) SDL_DestroyTexture(mSdlTexture);
  if (mSurface) SDL_FreeSurface(mSurface);
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
  std::lock_guard<std::mutex> lock(liveMutex());
  for (Texture* texture : liveTextures()) {
    // Done before the owner check, since the levels may hold something of this renderer even when
    // the texture belongs to another.
    for (auto& entry : texture->mFilterLevels) entry.second->forgetRenderer(renderer);
    if (texture->mOwner != renderer) continue;
    if (texture->mSdlTexture) SDL_DestroyTexture(texture->mSdlTexture);
    texture->mSdlTexture = nullptr;
    texture->mOwner = nullptr;
  }
  auto found = scratches().find(renderer);
  if (found != scratches().end()) {
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    scratches().erase(found);
  }
}

FilterLevels& Texture::filterLevels(const Rect& region, unsigned softSides) {
  const int x = static_cast<int>(std::lround(region.origin.x)), y = static_cast<int>(std::lround(region.origin.y));
  // A region narrower than half a pixel would round to 0, so at least one pixel is kept.
  const int w = std::max(1, static_cast<int>(std::lround(region.size.width)));
  const int h = std::max(1, static_cast<int>(std::lround(region.size.height)));
  // Regions that round to the same pixels with the same softSides share one entry, built on first
  // use.
  std::unique_ptr<FilterLevels>& levels = mFilterLevels[std::make_tuple(x, y, w, h, softSides)];
  if (!levels) levels = std::make_unique<FilterLevels>(mSurface, x, y, w, h, softSides);
  return *levels;
}

SDL_Texture* Texture::scratch(SDL_Renderer* renderer, int width, int height) {
  if (!renderer || width <= 0 || height <= 0) return nullptr;
  std::lock_guard<std::mutex> lock(liveMutex());
  Scratch& s = scratches()[renderer];
  // The texture may be larger than asked for, so callers must draw only their own part of it.
  if (s.texture && s.width >= width && s.height >= height) return s.texture;
  if (s.texture) SDL_DestroyTexture(s.texture);
  // Grown in steps, so a picture a pixel larger than the last does not make a new one.
  s.width = std::max(s.width, (width + 63) / 64 * 64);
  // Neither side shrinks: a 128 x 320 texture asked for 200 x 50 becomes 256 x 320.
  s.height = std::max(s.height, (height + 63) / 64 * 64);
  s.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s.width, s.height);
  // Zeroed so the next call starts from its own request instead of the size that failed.
  if (!s.texture) s.width = s.height = 0;
  return s.texture;
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer) {
  if (!renderer || !mSurface) return nullptr;
  // One texture is kept for one renderer, so drawing by turns on two renderers rebuilds it each
  // time. After a failed creation the pointer is null and the next call tries again.
  if (mSdlTexture && mOwner == renderer) return mSdlTexture;
  if (mSdlTexture) SDL_DestroyTexture(mSdlTexture);
  mSdlTexture = SDL_CreateTextureFromSurface(renderer, mSurface);
  mOwner = renderer;
  if (mSdlTexture) {
    SDL_SetTextureBlendMode(mSdlTexture, mAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  }
  return mSdlTexture;
}

}  // namespace eng
