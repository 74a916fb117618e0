#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Texture.h"

namespace eng {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

CanvasPlacement placeCanvas(const Size& design, float outputWidth, float outputHeight, CanvasFit fit) {
  CanvasPlacement p;
  p.scaleX = outputWidth / design.width;
  p.scaleY = outputHeight / design.height;
  if (fit == CanvasFit::KeepShape) {
    const float scale = std::min(p.scaleX, p.scaleY);
    p.scaleX = p.scaleY = scale;
    // Whole pixels, so the canvas edge and everything on it fall on the same pixels every frame
    // (and a float a hair under zero on a window of the canvas's own shape is no band at all).
    p.offsetX = std::floor(std::max(0.0f, (outputWidth - design.width * scale) / 2.0f) + 0.001f);
    p.offsetY = std::floor(std::max(0.0f, (outputHeight - design.height * scale) / 2.0f) + 0.001f);
  }
  return p;
}

Renderer::Renderer(SDL_Renderer* renderer, const Size& designSize, CanvasFit fit)
    : mRenderer(renderer), mDesignSize(designSize), mFit(fit) {
  int w = static_cast<int>(designSize.width);
  int h = static_cast<int>(designSize.height);
  if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  setOutputSize(w, h);
}

void Renderer::setOutputSize(int width, int height) {
  mOutputWidth = std::max(1, width);
  mOutputHeight = std::max(1, height);
  const CanvasPlacement placement = placeCanvas(mDesignSize, static_cast<float>(mOutputWidth),
                                                static_cast<float>(mOutputHeight), mFit);
  mScaleX = placement.scaleX;
  mScaleY = placement.scaleY;
  mOffsetX = placement.offsetX;
  mOffsetY = placement.offsetY;
  applyClip();
}

void Renderer::setFit(CanvasFit fit) {
  mFit = fit;
  setOutputSize(mOutputWidth, mOutputHeight);
}

Vec2 Renderer::toPixels(const Vec2& p) const {
  return {mOffsetX + p.x * mScaleX, mOffsetY + (mDesignSize.height - p.y) * mScaleY};
}

Vec2 Renderer::toCanvas(const Vec2& pixel) const {
  return {(pixel.x - mOffsetX) / mScaleX, mDesignSize.height - (pixel.y - mOffsetY) / mScaleY};
}

Rect Renderer::getVisibleRect() const {
  const Vec2 bottomLeft = toCanvas({0.0f, static_cast<float>(mOutputHeight)});
  const Vec2 topRight = toCanvas({static_cast<float>(mOutputWidth), 0.0f});
  return Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y);
}

bool Renderer::hasBands() const { return mOffsetX >= 0.5f || mOffsetY >= 0.5f; }

void Renderer::beginBleed() {
  if (mBleeds++ == 0) applyClip();
}

void Renderer::endBleed() {
  if (mBleeds > 0 && --mBleeds == 0) applyClip();
}

void Renderer::clear(const Color4B& color) {
  if (!mRenderer) return;
  SDL_RenderSetClipRect(mRenderer, nullptr);
  SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, color.a);
  SDL_RenderClear(mRenderer);
  mClips.clear();
  mBleeds = 0;
  applyClip();
}

void Renderer::drawTexture(Texture* texture, const Rect& tr, const Rect& lr, const Transform& t,
                           const Color4B& color) {
  if (!mRenderer || !texture || color.a == 0) return;
  SDL_Texture* sdlTexture = texture->getSdlTexture(mRenderer);
  if (!sdlTexture) return;
  // Corners on the output: local bottom-left, bottom-right, top-right, top-left.
  const Vec2 p0 = toPixels(t.apply({lr.getMinX(), lr.getMinY()}));
  const Vec2 p1 = toPixels(t.apply({lr.getMaxX(), lr.getMinY()}));
  const Vec2 p2 = toPixels(t.apply({lr.getMaxX(), lr.getMaxY()}));
  const Vec2 p3 = toPixels(t.apply({lr.getMinX(), lr.getMaxY()}));
  SDL_SetTextureColorMod(sdlTexture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(sdlTexture, color.a);
  ++mDrawCalls;

  const float eps = 0.01f;
  if (std::fabs(p0.y - p1.y) < eps && std::fabs(p0.x - p3.x) < eps) {
    // Not turned: a plain (possibly mirrored) copy, the fastest path on every renderer.
    SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::fabs(p1.x - p0.x), std::fabs(p0.y - p3.y)};
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect src{static_cast<int>(tr.origin.x), static_cast<int>(tr.origin.y), static_cast<int>(tr.size.width),
                 static_cast<int>(tr.size.height)};
    int flip = SDL_FLIP_NONE;
    if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
    if (p3.y > p0.y) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(mRenderer, sdlTexture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // Turned or sheared: textured triangles. The software rasteriser misbehaves on very large
  // textured triangles, so a large quad is drawn as a grid of smaller ones.
  const float tw = static_cast<float>(texture->getWidth());
  const float th = static_cast<float>(texture->getHeight());
  const float u0 = tr.origin.x / tw, u1 = (tr.origin.x + tr.size.width) / tw;
  const float v0 = tr.origin.y / th, v1 = (tr.origin.y + tr.size.height) / th;
  const float width = std::max((p1 - p0).length(), (p2 - p3).length());
  const float height = std::max((p3 - p0).length(), (p2 - p1).length());
  const int cols = std::max(1, std::min(16, static_cast<int>(std::ceil(width / 256.0f))));
  const int rows = std::max(1, std::min(16, static_cast<int>(std::ceil(height / 256.0f))));
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(static_cast<size_t>((cols + 1) * (rows + 1)));
  for (int j = 0; j <= rows; ++j) {
    const float fy = static_cast<float>(j) / static_cast<float>(rows);
    const Vec2 left = p0 + (p3 - p0) * fy;
    const Vec2 right = p1 + (p2 - p1) * fy;
    for (int i = 0; i <= cols; ++i) {
      const float fx = static_cast<float>(i) / static_cast<float>(cols);
      const Vec2 p = left + (right - left) * fx;
      SDL_Vertex v;
      v.position = {p.x, p.y};
      v.color = {color.r, color.g, color.b, color.a};
      // Local bottom shows the region's lower row of the picture.
      v.tex_coord = {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy};
      vertices.push_back(v);
    }
  }
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      const int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 2, d = a + cols + 1;
      indices.insert(indices.end(), {a, b, c, a, c, d});
    }
  }
  SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdlTexture, 255);
  SDL_RenderGeometry(mRenderer, sdlTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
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
  SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdlTexture, 255);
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
  mClips.push_back(mClips.empty() ? canvasRect : intersect(canvasRect, mClips.back()));
  applyClip();
}

void Renderer::popClip() {
  if (!mClips.empty()) mClips.pop_back();
  applyClip();
}

void Renderer::applyClip() {
  if (!mRenderer) return;
  const bool canvasOnly = mBleeds == 0 && hasBands();
  if (mClips.empty() && !canvasOnly) {
    SDL_RenderSetClipRect(mRenderer, nullptr);
    return;
  }
  Rect c = mClips.empty() ? Rect(0, 0, mDesignSize.width, mDesignSize.height) : mClips.back();
  if (canvasOnly && !mClips.empty()) c = intersect(c, Rect(0, 0, mDesignSize.width, mDesignSize.height));
  Vec2 topLeft = toPixels({c.getMinX(), c.getMaxY()});
  Vec2 bottomRight = toPixels({c.getMaxX(), c.getMinY()});
  SDL_Rect r{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
             std::max(1, static_cast<int>(bottomRight.x - topLeft.x + 0.5f)),
             std::max(1, static_cast<int>(bottomRight.y - topLeft.y + 0.5f))};
  SDL_RenderSetClipRect(mRenderer, &r);
}

}  // namespace eng
