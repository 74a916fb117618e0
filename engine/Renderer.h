// Draws textured and plain triangles given in design-canvas units onto the window (or the
// headless surface), stretching the 1200 x 720 canvas to the output with y pointing up.
#pragma once

#include <vector>

#include "engine/Geometry.h"

struct SDL_Renderer;

namespace eng {

class Texture;

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const Size& designSize);

  SDL_Renderer* getSdlRenderer() const { return mRenderer; }
  /// Output size in pixels; call when the window changes size.
  void setOutputSize(int width, int height);
  int getOutputWidth() const { return mOutputWidth; }
  int getOutputHeight() const { return mOutputHeight; }
  float getScaleX() const { return mScaleX; }
  float getScaleY() const { return mScaleY; }

  void clear(const Color4B& color);
  /// Draws `textureRect` (picture pixels, top-left origin) of a texture onto the local
  /// rectangle `localRect` mapped by `transform`, tinted and faded by `color`.
  void drawTexture(Texture* texture, const Rect& textureRect, const Rect& localRect,
                   const Transform& transform, const Color4B& color);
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
  int getDrawCalls() const { return mDrawCalls; }
  void resetDrawCalls() { mDrawCalls = 0; }

 private:
  void applyClip();

  SDL_Renderer* mRenderer;
  Size mDesignSize;
  int mOutputWidth = 0;
  int mOutputHeight = 0;
  float mScaleX = 1.0f;
  float mScaleY = 1.0f;
  int mDrawCalls = 0;
  std::vector<Rect> mClips;
};

}  // namespace eng
