#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Texture.h"

namespace eng {

Renderer::Renderer(SDL_Renderer* renderer, const Size& designSize)
    : mRenderer(renderer), mDesignSize(designSize) {
  int w = static_cast<int>(designSize.width);
  int h = static_cast<int>(designSize.height);
  if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  setOutputSize(w, h);
}

void Renderer::setOutputSize(int width, int height) {
  mOutputWidth = std::max(1, width);
  mOutputHeight = std::max(1, height);
  mScaleX = mOutputWidth / mDesignSize.width;
  mScaleY = mOutputHeight / mDesignSize.height;
}

Vec2 Renderer::toPixels(const Vec2& p) const {
  return {p.x * mScaleX, (mDesignSize.height - p.y) * mScaleY};
}

void Renderer::clear(const Color4B& color) {
  if (!mRenderer) return;
  SDL_RenderSetClipRect(mRenderer, nullptr);
  SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, color.a);
  SDL_RenderClear(mRenderer);
  mClips.clear();
}

void Renderer::drawTexture(Texture* texture, const Rect& tr, const Rect& lr, const Transform& t,
                           const Color4B& color) {
  if (!mRenderer || !texture || color.a == 0) return;
  SDL_Texture* sdlTexture = texture->getSdlTexture(mRenderer);
  if (!sdlTexture) return;
  const float tw = static_cast<float>(texture->getWidth());
  const float th = static_cast<float>(texture->getHeight());
  const float u0 = tr.origin.x / tw, u1 = (tr.origin.x + tr.size.width) / tw;
  const float v0 = tr.origin.y / th, v1 = (tr.origin.y + tr.size.height) / th;
  const Vec2 corners[4] = {
      toPixels(t.apply({lr.getMinX(), lr.getMinY()})), toPixels(t.apply({lr.getMaxX(), lr.getMinY()})),
      toPixels(t.apply({lr.getMaxX(), lr.getMaxY()})), toPixels(t.apply({lr.getMinX(), lr.getMaxY()}))};
  // Local bottom-left shows the region's bottom-left, i.e. the picture's lower row.
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v1, v1, v0, v0};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = {corners[i].x, corners[i].y};
    vertices[i].color = {color.r, color.g, color.b, color.a};
    vertices[i].tex_coord = {us[i], vs[i]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(mRenderer, sdlTexture, vertices, 4, kIndices, 6);
  ++mDrawCalls;
}

void Renderer::drawTriangles(const std::vector<Vec2>& points, const Transform& t, const Color4B& color) {
  if (!mRenderer || points.size() < 3 || color.a == 0) return;
  std::vector<SDL_Vertex> vertices(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 p = toPixels(t.apply(points[i]));
    vertices[i].position = {p.x, p.y};
    vertices[i].color = {color.r, color.g, color.b, color.a};
    vertices[i].tex_coord = {0, 0};
  }
  SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(mRenderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  ++mDrawCalls;
}

void Renderer::drawTexturedTriangles(Texture* texture, const std::vector<Vec2>& points,
                                     const std::vector<Vec2>& uvs, const std::vector<Color4B>& colors,
                                     const Transform& t) {
  if (!mRenderer || !texture || points.size() < 3) return;
  SDL_Texture* sdlTexture = texture->getSdlTexture(mRenderer);
  if (!sdlTexture) return;
  std::vector<SDL_Vertex> vertices(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 p = toPixels(t.apply(points[i]));
    const Color4B& c = colors[i];
    vertices[i].position = {p.x, p.y};
    vertices[i].color = {c.r, c.g, c.b, c.a};
    vertices[i].tex_coord = {uvs[i].x, uvs[i].y};
  }
  SDL_RenderGeometry(mRenderer, sdlTexture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  ++mDrawCalls;
}

void Renderer::pushClip(const Rect& canvasRect) {
  Rect clip = canvasRect;
  if (!mClips.empty()) {
    const Rect& outer = mClips.back();
    float x0 = std::max(clip.getMinX(), outer.getMinX());
    float y0 = std::max(clip.getMinY(), outer.getMinY());
    float x1 = std::min(clip.getMaxX(), outer.getMaxX());
    float y1 = std::min(clip.getMaxY(), outer.getMaxY());
    clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }
  mClips.push_back(clip);
  applyClip();
}

void Renderer::popClip() {
  if (!mClips.empty()) mClips.pop_back();
  applyClip();
}

void Renderer::applyClip() {
  if (!mRenderer) return;
  if (mClips.empty()) {
    SDL_RenderSetClipRect(mRenderer, nullptr);
    return;
  }
  const Rect& c = mClips.back();
  Vec2 topLeft = toPixels({c.getMinX(), c.getMaxY()});
  Vec2 bottomRight = toPixels({c.getMaxX(), c.getMinY()});
  SDL_Rect r{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
             std::max(1, static_cast<int>(bottomRight.x - topLeft.x + 0.5f)),
             std::max(1, static_cast<int>(bottomRight.y - topLeft.y + 0.5f))};
  SDL_RenderSetClipRect(mRenderer, &r);
}

}  // namespace eng
