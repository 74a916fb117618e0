#include "engine/Texture.h"

#include <SDL.h>

#include <mutex>
#include <set>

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
}  // namespace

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
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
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
    liveTextures().erase(this);
  }
  if (mSdlTexture) SDL_DestroyTexture(mSdlTexture);
  if (mSurface) SDL_FreeSurface(mSurface);
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
  std::lock_guard<std::mutex> lock(liveMutex());
  for (Texture* texture : liveTextures()) {
    if (texture->mOwner != renderer) continue;
    if (texture->mSdlTexture) SDL_DestroyTexture(texture->mSdlTexture);
    texture->mSdlTexture = nullptr;
    texture->mOwner = nullptr;
  }
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer) {
  if (!renderer || !mSurface) return nullptr;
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
