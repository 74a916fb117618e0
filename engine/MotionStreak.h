// A fading ribbon that follows a node around: its position is the head of the ribbon, and
// the places it passed through fade out behind it.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Texture;

class MotionStreak : public Node {
 public:
  /// `fade`: seconds a point of the ribbon takes to vanish; `minSegment`: a new point is
  /// kept only once the head is at least this far (design units) from the last one;
  /// `strokeWidth`: the ribbon's width; `color` tints the texture, an asset picture whose
  /// middle column is the ribbon's profile across its width (a soft round dot gives a
  /// soft-edged trail; a missing picture logs once and draws a stand-in).
  static MotionStreak* create(float fade, float minSegment, float strokeWidth, const Color3B& color,
                              const std::string& textureAsset);
  ~MotionStreak() override;

  /// Forgets the ribbon: it starts again from the current position (after a jump).
  void reset();
  /// Points kept (the head not counted).
  int getPointCount() const { return static_cast<int>(mPoints.size()); }
  float getFadeTime() const { return mFade; }
  float getMinSegment() const { return mMinSegment; }
  float getStrokeWidth() const { return mStroke; }

  void onEnter() override;
  /// Ages the points, drops the vanished ones and keeps the head if it moved far enough.
  void update(float dt) override;
  /// The ribbon lies in the parent's space: the node's own position is its head, so the
  /// node's transform is not applied to it.
  void visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) override;
  void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) override;

 private:
  struct Point {
    Vec2 position;  ///< parent's space
    float age;      ///< seconds since it was kept
  };

  float mFade = 0.5f;
  float mMinSegment = 0.0f;
  float mStroke = 1.0f;
  Texture* mTexture = nullptr;
  std::vector<Point> mPoints;  ///< oldest first
  Transform mParentTransform;
  std::vector<Vec2> mVertices;
  std::vector<Vec2> mUvs;
  std::vector<Color4B> mColors;
};

}  // namespace eng
