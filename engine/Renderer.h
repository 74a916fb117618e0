// Draws textured and plain triangles given in design-canvas units onto the window (or the
// headless surface), with y pointing up. The 1200 x 720 canvas either keeps its shape (scaled
// evenly to fit and centred, the bands beside it left to backgrounds that reach past its edges)
// or is stretched to the output on each axis.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class FilterLevels;
class Texture;
struct FilteredQuad;

/// How the design canvas meets an output of another shape.
enum class CanvasFit {
  KeepShape,  ///< one scale for both axes, the canvas centred; drawing stays inside it except bleeds
  Stretch,    ///< each axis by its own factor, the canvas filling the output exactly
};

/// Where the canvas lands on an output: pixels per canvas unit on each axis, and the pixels
/// from the output's top-left corner to the canvas's.
struct CanvasPlacement {
  float scaleX = 1.0f, scaleY = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
};
CanvasPlacement placeCanvas(const Size& design, float outputWidth, float outputHeight, CanvasFit fit);

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const Size& designSize, CanvasFit fit = CanvasFit::KeepShape);

  SDL_Renderer* getSdlRenderer() const { return mRenderer; }
  /// Output size in pixels; call when the window changes size.
  void setOutputSize(int width, int height);
  int getOutputWidth() const { return mOutputWidth; }
  int getOutputHeight() const { return mOutputHeight; }
  float getScaleX() const { return mScaleX; }
  float getScaleY() const { return mScaleY; }
  CanvasFit getFit() const { return mFit; }
  const Size& getDesignSize() const { return mDesignSize; }
  void setFit(CanvasFit fit);
  /// The whole output in canvas units: the canvas itself, or more where bands show beside it.
  Rect getVisibleRect() const;
  /// True when the output shows more than the canvas (bands beside or above it).
  bool hasBands() const;
  /// Between these two, drawing may reach past the canvas into the bands: a screen's
  /// background or a full-screen cover. Everything else is kept inside the canvas, as a
  /// stretched canvas would show it.
  void beginBleed();
  void endBleed();

  void clear(const Color4B& color);
  /// Draws `textureRect` (picture pixels, top-left origin) of a texture onto the local
  /// rectangle `localRect` mapped by `transform`, tinted and faded by `color`. Turned, its
  /// `softSides` (EdgeSide, local) fade out over a texel instead of cutting along the pixel
  /// grid; the other sides meet a neighbouring piece (a nine-slice's inner edges).
  void drawTexture(Texture* texture, const Rect& textureRect, const Rect& localRect,
                   const Transform& transform, const Color4B& color, unsigned softSides = 15);
  /// Plain triangles, every three points one triangle, in local units mapped by `transform`.
  void drawTriangles(const std::vector<Vec2>& points, const Transform& transform, const Color4B& color);
  /// Textured triangles: points and picture coordinates (0..1) and per-point alpha.
  void drawTexturedTriangles(Texture* texture, const std::vector<Vec2>& points,
                             const std::vector<Vec2>& uvs, const std::vector<Color4B>& colors,
                             const Transform& transform);
  /// Limits drawing to a canvas rectangle until the matching popClip.
  void pushClip(const Rect& canvasRect);
  void popClip();

  Vec2 toPixels(const Vec2& canvasPoint) const;
  /// The canvas point drawn at an output pixel (the inverse of toPixels).
  Vec2 toCanvas(const Vec2& pixel) const;
  int getDrawCalls() const { return mDrawCalls; }
  /// True when the output is drawn by the CPU (headless, or a window without a graphics card):
  /// turned pictures are then filtered by the engine itself.
  bool isSoftware() const { return mSoftware; }
  void resetDrawCalls() { mDrawCalls = 0; }

 private:
  void applyClip();
  /// A turned or sheared picture, filtered with smooth edges (see drawTexture).
  void drawTurned(Texture* texture, const Rect& textureRect, const Rect& localRect, const Transform& transform,
                  const Color4B& color, unsigned softSides);
  /// Which copy of a picture a turned drawing filters from: a halved level, the picture itself
  /// or a magnified copy, by how many pixels a texel of it covers across and up.
  struct FilterCopy {
    SDL_Surface* surface = nullptr;  ///< bordered, (width + 2) x (height + 2) texels
    int width = 0, height = 0, level = 0;
    bool magnified = false;
  };
  static FilterCopy chooseCopy(FilterLevels& levels, const Size& region, float acrossX, float acrossY);
  /// The graphics card's way of drawTurned: the bordered copy's texture as two triangles.
  void fillTurned(const FilteredQuad& quad, SDL_Surface* surface, SDL_Texture* filtered, const Color4B& color);
  /// The CPU's way of drawTurned: painted into a scratch texture, copied pixel for pixel.
  void paintTurned(const FilteredQuad& quad, const uint32_t* texels, int width, int height, const Color4B& color,
                   bool additive);
  /// The output pixels drawing may touch now: the clip rectangle, or the whole output.
  void drawableArea(int area[4]) const;

  SDL_Renderer* mRenderer;
  Size mDesignSize;
  int mOutputWidth = 0;
  int mOutputHeight = 0;
  CanvasFit mFit;
  float mScaleX = 1.0f;
  float mScaleY = 1.0f;
  float mOffsetX = 0.0f;  ///< pixels from the output's left edge to the canvas's
  float mOffsetY = 0.0f;  ///< pixels from the output's top edge to the canvas's
  int mBleeds = 0;
  int mDrawCalls = 0;
  bool mSoftware = false;
  std::vector<Rect> mClips;
  std::vector<uint32_t> mPainted;  ///< the CPU painter's pixels, kept to spare an allocation a draw
};

}  // namespace eng
