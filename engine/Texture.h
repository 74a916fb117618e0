// A picture in memory: its pixels (kept on the CPU side) and, once drawn, the renderer's copy.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class FilterLevels;
struct Rect;

class Texture : public Ref {
 public:
  /// Takes ownership of the surface. Returns null for a null surface.
  static Texture* createWithSurface(SDL_Surface* surface, const std::string& name);
  /// A magenta-and-black checker box that stands in for a missing picture.
  static Texture* createStandIn(const std::string& name, int width = 64, int height = 64);
  ~Texture() override;
  /// Drops every texture's copy made for this renderer. The window calls it just before its
  /// renderer goes: destroying a renderer frees its textures, and a later renderer may come
  /// back at the same address, which would make a stale copy look valid.
  static void forgetRenderer(SDL_Renderer* renderer);

  int getWidth() const { return mWidth; }
  int getHeight() const { return mHeight; }
  const std::string& getName() const { return mName; }
  bool isStandIn() const { return mStandIn; }
  SDL_Surface* getSurface() const { return mSurface; }
  /// The renderer's texture, made on first use for that renderer.
  SDL_Texture* getSdlTexture(SDL_Renderer* renderer);
  /// The copies of `region` (picture pixels, top-left origin) that turned drawing filters from,
  /// with the given sides fading out (EdgeSide); made on first use and kept with the picture.
  FilterLevels& filterLevels(const Rect& region, unsigned softSides);
  /// A streaming texture of at least `width` x `height` pixels for pictures painted on the CPU,
  /// one per renderer, dropped with the renderer's copies.
  static SDL_Texture* scratch(SDL_Renderer* renderer, int width, int height);
  /// Additive blending (particles) instead of ordinary alpha blending.
  void setAdditive(bool additive) { mAdditive = additive; }
  bool isAdditive() const { return mAdditive; }

 private:
  SDL_Surface* mSurface = nullptr;
  SDL_Texture* mSdlTexture = nullptr;
  SDL_Renderer* mOwner = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  std::string mName;
  bool mStandIn = false;
  bool mAdditive = false;
  /// Keyed by the region (x, y, width, height) and its soft sides.
  std::map<std::tuple<int, int, int, int, unsigned>, std::unique_ptr<FilterLevels>> mFilterLevels;
};

}  // namespace eng
