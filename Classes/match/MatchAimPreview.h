// The aim preview: while a person aims, a dotted line shows the path the chosen disc would take
// to its first contact, and a ring where it would touch. The path is the match's own physics
// run on a replica of the pitch (the computer's replica world), started from every body of the
// live world as it is, bit for bit, and stepped as the match steps: so the first contact is
// exactly the one the shot would make, as long as nothing else on the pitch is still rolling
// (the referee's rules for a rolling ball are not played on the replica).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "match/MatchPitch.h"

namespace eng {
class DrawNode;
class Node;
class ShapeCache;
}  // namespace eng

class MatchAimPreview {
 public:
  /// The bodies of the replica in the match's creation order: discs 0..9, the ball, then the
  /// stadium's two bodies and the two goals.
  static constexpr int kBall = MatchPitch::kDiscCount;
  static constexpr int kNoBody = -1;

  /// What the disc meets first.
  struct Contact {
    bool found = false;      ///< it touched a body it was not touching at the launch
    int other = kNoBody;     ///< that body (see kBall); of two met at once, the lower
    b2Vec2 discAt{0, 0};     ///< the disc's centre (metres) when the contact began
    int steps = 0;           ///< world steps from the launch to it
    bool stopped = false;    ///< no contact: the disc came to rest first
  };
  struct Path {
    std::vector<b2Vec2> points;  ///< canvas units: the disc's centre at the launch and after each step
    Contact contact;
  };

  /// The path of disc `disc` launched with `velocity` (m/s) from the live world's position (the
  /// ten discs and the ball given, the walls as the match builds them), each step `dt` seconds
  /// as the match steps, up to the first contact, the disc's rest, or `maxSteps`.
  static Path firstContact(const eng::ShapeCache& shapes, const b2World& live,
                           b2Body* const discs[MatchPitch::kDiscCount], b2Body* ball, int disc,
                           b2Vec2 velocity, float dt, int maxSteps);

  /// Builds the dots' drawing on `layer` (under the aim's circle and arrow), hidden.
  void create(eng::Node* layer);
  /// Draws `path`: dots along it and, at a contact, a ring as large as the disc.
  void show(const Path& path, float discRadius);
  void hide();
  bool isShown() const;

  /// Whether the path of the aim now is wanted, with the aim's launch `velocity` (m/s). Not
  /// wanted, the path is hidden and forgotten.
  void want(bool wanted, b2Vec2 velocity = b2Vec2(0, 0));
  bool isWanted() const { return mWanted; }
  /// At the end of a frame while the path is wanted and may be shown: firstContact of `disc`
  /// with the wanted velocity for `steps` steps of `dt`, worked out again only when the aim or
  /// anything on the pitch changed since the path shown, then drawn (see show).
  void refresh(const eng::ShapeCache& shapes, const b2World& live, b2Body* const discs[MatchPitch::kDiscCount],
               b2Body* ball, int disc, float dt, int steps, float discRadius);
  /// The path shown now (empty: none).
  const Path& path() const { return mPath; }

 private:
  eng::DrawNode* mDots = nullptr;
  bool mWanted = false;
  b2Vec2 mVelocity{0, 0};
  uint64_t mKey = 0;  ///< what the path shown was worked out from
  Path mPath;
};
