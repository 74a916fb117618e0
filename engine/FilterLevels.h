// The copies of one picture region that turned drawing filters from: the region at its own size,
// halved copies for a picture drawn smaller and a magnified one for a picture drawn much larger,
// each inside a border one texel wide. On a soft side the border is transparent, so filtering
// fades the picture's edge out over about a pixel instead of cutting it along the pixel grid; on
// a hard side (where a nine-slice piece meets the next one) the border repeats the edge texel,
// so the pieces join without a seam.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

/// Sides of a drawn rectangle in its own units (y up): the sides whose edge fades out.
enum EdgeSide : unsigned {
  kSideLeft = 1,
  kSideRight = 2,
  kSideBottom = 4,
  kSideTop = 8,
  kAllSides = 15,
};

class FilterLevels {
 public:
  /// The region (x, y, width, height in pixels, top-left origin) of an ARGB8888 picture, which
  /// is copied at once: the picture may go first.
  FilterLevels(SDL_Surface* picture, int x, int y, int width, int height, unsigned softSides);
  ~FilterLevels();
  FilterLevels(const FilterLevels&) = delete;
  FilterLevels& operator=(const FilterLevels&) = delete;

  unsigned softSides() const { return mSoftSides; }
  /// The level whose texels are nearest to a pixel each, for a picture drawn at
  /// `pixelsPerTexel` output pixels per texel of the region (0: the region itself).
  int levelFor(float pixelsPerTexel) const;
  /// Texels of the picture at `level`, without the border.
  int contentWidth(int level) const;
  int contentHeight(int level) const;
  /// Level `level` with its border, (content + 2) texels a side, ARGB8888 with the colours of
  /// transparent texels bled from their neighbours (a filter mixing them adds no dark fringe).
  /// Made on first use; null if memory runs out.
  SDL_Surface* surface(int level);
  /// The renderer's copy of `level`, filtered linearly, blended as asked.
  SDL_Texture* texture(SDL_Renderer* renderer, int level, bool additive);
  /// The region magnified to `width` x `height` texels (filtered as a card magnifies), with its
  /// border as surface() has it: a picture stretched far would otherwise fade out over many
  /// pixels. One size is kept at a time (an aiming arrow changes length every frame).
  SDL_Surface* magnified(int width, int height);
  /// The renderer's copy of the last magnified().
  SDL_Texture* magnifiedTexture(SDL_Renderer* renderer, bool additive);
  /// The texels of surface(level) / the last magnified(), row after row, each colour already
  /// multiplied by its alpha (how the CPU filters them), inside one more ring repeating the
  /// edge: (width + 2) x (height + 2) of the surface's; null before those were made.
  const uint32_t* premultiplied(int level);
  const uint32_t* magnifiedPremultiplied();
  /// Drops the copies made for `renderer` (it is about to go).
  void forgetRenderer(SDL_Renderer* renderer);


 private:
  struct Level {
    int width = 0, height = 0;
    std::vector<uint32_t> texels;  ///< the content, ARGB, row-major
    std::vector<uint32_t> premultiplied;  ///< the bordered surface, colours times alpha, ringed
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
  };
  void makeLevelsUpTo(int level);
  SDL_Surface* makeBordered(const Level& level) const;
  static SDL_Texture* textureOf(Level& level, SDL_Renderer* renderer, bool additive);
  static const uint32_t* premultipliedOf(Level& level);
  static void dropCopies(Level& level);
  static void forgetCopy(Level& level, SDL_Renderer* renderer);

  std::vector<Level> mLevels;
  Level mMagnified;
  unsigned mSoftSides;
};

}  // namespace eng
