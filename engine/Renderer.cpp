/*
 * Maps canvas coordinates to output pixels and sends pictures and triangles to SDL. The output
 * size and fit give a scale and offset, which toPixels applies to the points drawn and toCanvas
 * undoes. Upright pictures are copied directly; turned ones go through drawTurned, which picks a
 * filtered copy and either fills it as SDL geometry or paints it on the CPU. Clips and bleeds are
 * kept as state, and applyClip turns them into SDL's pixel clip again whenever they or the
 * placement change.
 */
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/FilterLevels.h"
#include "engine/FilteredQuad.h"
#include "engine/Texture.h"

namespace eng {

namespace {

// Pixels per texel from which a turned picture is magnified before filtering, and the largest
// magnified copy (texels a side).
constexpr float kMagnifyFrom = 1.5f;
constexpr int kMostMagnified = 2048;

// Rectangles that do not meet give zero size, not a negative one: x ranges 0 to 10 and 20 to 30
// give x 20, width 0.
Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

// A 1200 x 720 canvas on 1920 x 1080 has factors 1.6 and 1.5. KeepShape takes 1.5 for both, so the
// canvas is 1800 pixels wide with a 60 pixel band on each side; Stretch keeps both factors and
// zero offsets.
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
    // The added 0.001 keeps a band computed as 59.9999 from being floored to 59.
    p.offsetY = std::floor(std::max(0.0f, (outputHeight - design.height * scale) / 2.0f) + 0.001f);
  }
  return p;
}

Renderer::Renderer(SDL_Renderer* renderer, const Size& designSize, CanvasFit fit)
    : mRenderer(renderer), mDesignSize(designSize), mFit(fit) {
  // The design size stands in for the output size when there is no renderer.
  int w = static_cast<int>(designSize.width);
  int h = static_cast<int>(designSize.height);
  if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    mSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::string(info.name) == "software");
  }
  setOutputSize(w, h);
}

void Renderer::setOutputSize(int width, int height) {
  // At least one pixel a side keeps the scales above zero, since toCanvas divides by them.
  mOutputWidth = std::max(1, width);
  mOutputHeight = std::max(1, height);
  const CanvasPlacement placement = placeCanvas(mDesignSize, static_cast<float>(mOutputWidth),
                                                static_cast<float>(mOutputHeight), mFit);
  mScaleX = placement.scaleX;
  mScaleY = placement.scaleY;
  mOffsetX = placement.offsetX;
  mOffsetY = placement.offsetY;
  // SDL holds the clip in pixels, so a new scale or offset makes the old one stale.
  applyClip();
}

void Renderer::setFit(CanvasFit fit) {
  mFit = fit;
  setOutputSize(mOutputWidth, mOutputHeight);
}

// Canvas y grows upward and output y downward, hence the subtraction. At scale 1.5 and offset (60,
// 0), the canvas's top-left point (0, 720) lands on pixel (60, 0).
Vec2 Renderer::toPixels(const Vec2& p) const {
  return {mOffsetX + p.x * mScaleX, mOffsetY + (mDesignSize.height - p.y) * mScaleY};
}

Vec2 Renderer::toCanvas(const Vec2& pixel) const {
  return {(pixel.x - mOffsetX) / mScaleX, mDesignSize.height - (pixel.y - mOffsetY) / mScaleY};
}

// Maps two opposite output corners back to the canvas. On 1920 x 1080 with 60 pixel side bands, x
// runs from -40 to 1240 and the result is 1280 x 720 units.
Rect Renderer::getVisibleRect() const {
  const Vec2 bottomLeft = toCanvas({0.0f, static_cast<float>(mOutputHeight)});
  const Vec2 topRight = toCanvas({static_cast<float>(mOutputWidth), 0.0f});
  return Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y);
}

bool Renderer::hasBands() const { return mOffsetX >= 0.5f || mOffsetY >= 0.5f; }

// Bleeds nest: only the outermost begin and end change the clip.
void Renderer::beginBleed() {
  if (mBleeds++ == 0) applyClip();
}

// An endBleed without a matching begin is ignored, so the count never drops below zero.
void Renderer::endBleed() {
  if (mBleeds > 0 && --mBleeds == 0) applyClip();
}

void Renderer::clear(const Color4B& color) {
  if (!mRenderer) return;
  SDL_RenderSetClipRect(mRenderer, nullptr);
  SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, color.a);
  SDL_RenderClear(mRenderer);
  // Clips or bleeds left open by earlier drawing end here; applyClip then brings back the canvas
  // limit if there are bands.
  mClips.clear();
  mBleeds = 0;
  applyClip();
}

void Renderer::drawTexture(Texture* texture, const Rect& tr, const Rect& lr, const Transform& t,
                           const Color4B& color, unsigned softSides) {
  if (!mRenderer || !texture || color.a == 0) return;
  SDL_Texture* sdlTexture = texture->getSdlTexture(mRenderer);
  if (!sdlTexture) return;
  // Corners on the output: local bottom-left, bottom-right, top-right, top-left.
  const Vec2 p0 = toPixels(t.apply({lr.getMinX(), lr.getMinY()}));
  const Vec2 p1 = toPixels(t.apply({lr.getMaxX(), lr.getMinY()}));
  const Vec2 p3 = toPixels(t.apply({lr.getMinX(), lr.getMaxY()}));
  // Colour and alpha mods stay on the SDL texture until changed, so each draw sets its own.
  SDL_SetTextureColorMod(sdlTexture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(sdlTexture, color.a);
  ++mDrawCalls;

  const float eps = 0.01f;
  // Level bottom edge and upright left edge. A half turn passes and is drawn with both flips
  // below; a quarter turn fails and goes to drawTurned.
  if (std::fabs(p0.y - p1.y) < eps && std::fabs(p0.x - p3.x) < eps) {
    // Not turned: a plain (possibly mirrored) copy, the fastest path on every renderer.
    SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::fabs(p1.x - p0.x), std::fabs(p0.y - p3.y)};
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect src{static_cast<int>(tr.origin.x), static_cast<int>(tr.origin.y), static_cast<int>(tr.size.width),
                 static_cast<int>(tr.size.height)};
    int flip = SDL_FLIP_NONE;
    if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
    // p3 is the picture's top-left corner. Output y grows downward, so a p3 below p0 means the
    // picture is upside down.
    if (p3.y > p0.y) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(mRenderer, sdlTexture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  drawTurned(texture, tr, lr, t, color, softSides);
}

void Renderer::drawTurned(Texture* texture, const Rect& tr, const Rect& lr, const Transform& t, const Color4B& color,
                          unsigned softSides) {
  // The region's sizes are divisors below, so empty rectangles must leave here.
  if (tr.size.width <= 0 || tr.size.height <= 0 || lr.size.width <= 0 || lr.size.height <= 0) return;
  FilterLevels& levels = texture->filterLevels(tr, softSides & kAllSides);
  const Vec2 p0 = toPixels(t.apply({lr.getMinX(), lr.getMinY()}));
  const Vec2 p1 = toPixels(t.apply({lr.getMaxX(), lr.getMinY()}));
  const Vec2 p3 = toPixels(t.apply({lr.getMinX(), lr.getMaxY()}));
  // The last two arguments are output pixels per texel along each edge: 100 texels across an edge
  // 50 pixels long give 0.5.
  const FilterCopy copy =
      chooseCopy(levels, tr.size, (p1 - p0).length() / tr.size.width, (p3 - p0).length() / tr.size.height);
  if (!copy.surface) return;
  // Texel (s, t) of the bordered copy, whose content spans texels 1 to size + 1, on the output.
  const float perTexelX = lr.size.width / static_cast<float>(copy.width);
  const float perTexelY = lr.size.height / static_cast<float>(copy.height);
  // The 1 taken off skips the border. With 64 content texels over a local width of 128, a texel is
  // 2 units, so s = 1 gives the left edge and s = 65 the right. Rows count down from the top,
  // hence getMaxY.
  const auto out = [&](float s, float tt) {
    return toPixels(t.apply({lr.getMinX() + (s - 1.0f) * perTexelX, lr.getMaxY() - (tt - 1.0f) * perTexelY}));
  };
  FilteredQuad quad;
  // The mapped origin and the output step of one texel along each axis describe the whole quad.
  quad.origin = out(0, 0);
  quad.perS = out(1, 0) - quad.origin;
  quad.perT = out(0, 1) - quad.origin;
  quad.hardSides = ~softSides & kAllSides;
  if (mSoftware) {
    const uint32_t* texels = copy.magnified ? levels.magnifiedPremultiplied() : levels.premultiplied(copy.level);
    paintTurned(quad, texels, copy.surface->w, copy.surface->h, color, texture->isAdditive());
    return;
  }
  SDL_Texture* filtered = copy.magnified ? levels.magnifiedTexture(mRenderer, texture->isAdditive())
                                         : levels.texture(mRenderer, copy.level, texture->isAdditive());
  if (filtered) fillTurned(quad, copy.surface, filtered, color);
}

Renderer::FilterCopy Renderer::chooseCopy(FilterLevels& levels, const Size& region, float acrossX, float acrossY) {
  // The level whose texels come nearest to a pixel each, by the axis drawn smaller.
  FilterCopy copy;
  copy.level = levels.levelFor(std::min(acrossX, acrossY));
  copy.width = levels.contentWidth(copy.level);
  copy.height = levels.contentHeight(copy.level);
  // Stretched far on an axis (an aiming arrow), the picture is magnified first, so its edge
  // still fades over about a pixel and not over a stretched texel.
  copy.magnified = copy.level == 0 && std::max(acrossX, acrossY) >= kMagnifyFrom;
  if (!copy.magnified) {
    copy.surface = levels.surface(copy.level);
    return copy;
  }
  // Only an axis stretched by at least kMagnifyFrom is resized, the other keeping its content
  // size. A region 1000 texels wide at 3 pixels per texel would need 3000 and is held to 2048.
  if (acrossX >= kMagnifyFrom) copy.width = std::min(kMostMagnified, static_cast<int>(std::lround(region.width * acrossX)));
  if (acrossY >= kMagnifyFrom) copy.height = std::min(kMostMagnified, static_cast<int>(std::lround(region.height * acrossY)));
  copy.surface = levels.magnified(copy.width, copy.height);
  return copy;
}

void Renderer::fillTurned(const FilteredQuad& quad, SDL_Surface* surface, SDL_Texture* filtered, const Color4B& color) {
  const FilteredQuad::Span drawn = quad.span(surface->w, surface->h);
  const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
  // Corners in texels of the bordered surface; dividing by its full width and height below makes
  // them SDL's 0 to 1 coordinates.
  const float corners[4][2] = {{drawn.s0, drawn.t1}, {drawn.s1, drawn.t1}, {drawn.s1, drawn.t0}, {drawn.s0, drawn.t0}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = quad.origin + quad.perS * corners[i][0] + quad.perT * corners[i][1];
    vertices[i].position = {p.x, p.y};
    vertices[i].color = {color.r, color.g, color.b, color.a};
    vertices[i].tex_coord = {corners[i][0] / w, corners[i][1] / h};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // The tint is already in the vertices, so the texture's own mods must be neutral or they would
  // multiply into it.
  SDL_SetTextureColorMod(filtered, 255, 255, 255);
  SDL_SetTextureAlphaMod(filtered, 255);
  SDL_RenderGeometry(mRenderer, filtered, vertices, 4, indices, 6);
}

void Renderer::paintTurned(const FilteredQuad& quad, const uint32_t* texels, int width, int height, const Color4B& color,
                           bool additive) {
  int area[4];
  drawableArea(area);
  int box[4];
  // Nothing is painted when the texels are missing or bounds finds nothing to draw in the area.
  // The box it fills is x, y, width and height in output pixels.
  if (!texels || !quad.bounds(width, height, area, box)) return;
  quad.paint(texels, width, height, box, color, mPainted);
  SDL_Texture* scratch = Texture::scratch(mRenderer, box[2], box[3]);
  if (!scratch) return;
  const SDL_Rect src{0, 0, box[2], box[3]};
  const SDL_Rect dst{box[0], box[1], box[2], box[3]};
  // Rows are packed at the box's width, four bytes a pixel. The source rectangle limits upload and
  // copy to the part of the scratch texture just filled.
  if (SDL_UpdateTexture(scratch, &src, mPainted.data(), box[2] * 4) != 0) return;
  SDL_SetTextureBlendMode(scratch, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  // paint has already applied the colour, so the scratch texture must not tint or fade it again.
  SDL_SetTextureColorMod(scratch, 255, 255, 255);
  SDL_SetTextureAlphaMod(scratch, 255);
  SDL_RenderCopy(mRenderer, scratch, &src, &dst);
}

void Renderer::drawableArea(int area[4]) const {
  SDL_Rect clip{0, 0, 0, 0};
  if (mRenderer && SDL_RenderIsClipEnabled(mRenderer)) SDL_RenderGetClipRect(mRenderer, &clip);
  // No clip, or one without area, means the whole output.
  if (clip.w <= 0 || clip.h <= 0) clip = SDL_Rect{0, 0, mOutputWidth, mOutputHeight};
  area[0] = clip.x;
  area[1] = clip.y;
  area[2] = clip.w;
  area[3] = clip.h;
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
  // Geometry without a texture blends by the renderer's draw mode, so alpha in the colour depends
  // on this call.
  SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
  // Without an index list SDL takes the vertices in order, three to a triangle.
  SDL_RenderGeometry(mRenderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  ++mDrawCalls;
}

// uvs and colors are read at every index of points, so both need at least as many entries.
void Renderer::drawTexturedTriangles(Texture* texture, const std::vector<Vec2>& points,
                                     const std::vector<Vec2>& uvs, const std::vector<Color4B>& colors,
                                     const Transform& t) {
  if (!mRenderer || !texture || points.size() < 3) return;
  SDL_Texture* sdlTexture = texture->getSdlTexture(mRenderer);
  if (!sdlTexture) return;
  // drawTexture leaves its tint on this same SDL texture; here the colours come from the vertices
  // alone.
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
  // Each entry is stored already cut to the one below it, so a nested clip cannot widen the area
  // and popClip need only drop the last.
  mClips.push_back(mClips.empty() ? canvasRect : intersect(canvasRect, mClips.back()));
  applyClip();
}

void Renderer::popClip() {
  if (!mClips.empty()) mClips.pop_back();
  applyClip();
}

void Renderer::applyClip() {
  if (!mRenderer) return;
  // The canvas edge limits drawing only while bands show and no bleed is open. Pushed clips hold
  // during a bleed too.
  const bool canvasOnly = mBleeds == 0 && hasBands();
  if (mClips.empty() && !canvasOnly) {
    SDL_RenderSetClipRect(mRenderer, nullptr);
    return;
  }
  Rect c = mClips.empty() ? Rect(0, 0, mDesignSize.width, mDesignSize.height) : mClips.back();
  if (canvasOnly && !mClips.empty()) c = intersect(c, Rect(0, 0, mDesignSize.width, mDesignSize.height));
  Vec2 topLeft = toPixels({c.getMinX(), c.getMaxY()});
  Vec2 bottomRight = toPixels({c.getMaxX(), c.getMinY()});
  // Sizes round to the nearest pixel: 99.6 becomes 100. An empty clip still becomes one pixel a
  // side, because drawableArea would read a zero size as the whole output.
  SDL_Rect r{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
             std::max(1, static_cast<int>(bottomRight.x - topLeft.x + 0.5f)),
             std::max(1, static_cast<int>(bottomRight.y - topLeft.y + 0.5f))};
  SDL_RenderSetClipRect(mRenderer, &r);
}

}  // namespace eng
