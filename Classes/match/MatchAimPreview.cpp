#include "match/MatchAimPreview.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/DrawNode.h"
#include "match/BodyHash.h"
#include "match/ComputerSearch.h"
#include "match/MatchPhysics.h"

namespace {

constexpr float kPtm = MatchPhysics::kPtm;
constexpr float kDotGap = 15.0f;    // canvas units between dots
constexpr float kDotRadius = 3.0f;
constexpr float kRingWidth = 2.5f;
constexpr float kEdge = 1.5f;        // the dark edge round dots and ring, for a light ground
constexpr int kRingSegments = 40;
constexpr int kPreviewZ = 10;        // over the aim's circle (made before), under its arrow (11)
const eng::Color4F kEdgeColour(0.05f, 0.1f, 0.15f, 0.55f);
const eng::Color4F kDotColour(1.0f, 1.0f, 1.0f, 0.95f);
const eng::Color4F kRingColour(1.0f, 1.0f, 1.0f, 0.9f);
const eng::Color4F kRestColour(1.0f, 1.0f, 1.0f, 0.45f);

/// Every body of a world by its place in the order it was made (Box2D lists the newest first).
std::unordered_map<const b2Body*, int> creationOrder(const b2World& world) {
  std::vector<const b2Body*> bodies;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
  std::unordered_map<const b2Body*, int> order;
  for (size_t i = 0; i < bodies.size(); ++i) order[bodies[i]] = static_cast<int>(bodies.size() - 1 - i);
  return order;
}

std::pair<int, int> pairOf(int a, int b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

/// The replica the preview steps: the search's, which also notes the chosen disc's first new
/// contact. Pairs already touching on the pitch make no new contact there, so here they change
/// no damping and do not count.
class PreviewWorld : public ComputerSearch::ReplicaWorld {
 public:
  PreviewWorld(const eng::ShapeCache& shapes, const ComputerSearch::Pitch& pitch, int disc,
               std::set<std::pair<int, int>> touching)
      : ReplicaWorld(shapes, pitch), mDisc(disc), mTouching(std::move(touching)) {}

  void build() {
    resetTrialWorld();
    mOrder = creationOrder(*world());
  }

  void BeginContact(b2Contact* contact) override {
    const int a = indexOf(contact->GetFixtureA()->GetBody());
    const int b = indexOf(contact->GetFixtureB()->GetBody());
    if (mTouching.count(pairOf(a, b))) return;
    ReplicaWorld::BeginContact(contact);
    if (a != mDisc && b != mDisc) return;
    const int other = a == mDisc ? b : a;
    const b2Vec2 at = disc(mDisc)->GetPosition();
    if (!mContact.found) {
      mContact.found = true;
      mContact.other = other;
      mContact.discAt = at;
      mContact.steps = mStep;
      return;
    }
    // Two bodies met at once (a board and a goal post): the lower one counts, whichever order
    // the world lists their contacts in.
    if (mStep == mContact.steps && at.x == mContact.discAt.x && at.y == mContact.discAt.y) {
      mContact.other = std::min(mContact.other, other);
    }
  }

  MatchAimPreview::Contact mContact;
  int mStep = 0;  ///< the step under way

 private:
  int indexOf(const b2Body* body) const {
    auto it = mOrder.find(body);
    return it == mOrder.end() ? MatchAimPreview::kNoBody : it->second;
  }

  int mDisc;
  std::set<std::pair<int, int>> mTouching;
  std::unordered_map<const b2Body*, int> mOrder;
};

/// The live body's whole state on the replica's body: where it is to the bit, how it moves,
/// its damping, whether it sleeps, and (with our Box2D build) the sweep the continuous
/// collision starts from, which a sleeping body keeps from where it last moved, and its time
/// at rest.
void copyState(const b2Body* from, b2Body* to) {
  to->SetTransform(from->GetPosition(), from->GetAngle());
  to->SetLinearVelocity(from->GetLinearVelocity());
  to->SetAngularVelocity(from->GetAngularVelocity());
  to->SetLinearDamping(from->GetLinearDamping());
  to->SetAngularDamping(from->GetAngularDamping());
  to->SetAwake(from->IsAwake());
#ifdef B2_BODY_STATES
  to->SetSweep(from->GetSweep());
  to->SetSleepTime(from->GetSleepTime());
#endif
}

std::set<std::pair<int, int>> touchingPairs(const b2World& live) {
  const auto order = creationOrder(live);
  std::set<std::pair<int, int>> touching;
  for (const b2Contact* c = live.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    auto a = order.find(c->GetFixtureA()->GetBody());
    auto b = order.find(c->GetFixtureB()->GetBody());
    if (a != order.end() && b != order.end()) touching.insert(pairOf(a->second, b->second));
  }
  return touching;
}

b2Vec2 canvasOf(const b2Vec2& metres) { return b2Vec2(metres.x * kPtm, metres.y * kPtm); }

void addRing(eng::DrawNode* node, const b2Vec2& centre, float radius, float width, const eng::Color4F& colour) {
  for (int i = 0; i < kRingSegments; ++i) {
    const float a0 = 2.0f * 3.14159265f * static_cast<float>(i) / kRingSegments;
    const float a1 = 2.0f * 3.14159265f * static_cast<float>(i + 1) / kRingSegments;
    const float r0 = radius - width / 2, r1 = radius + width / 2;
    node->drawSolidPolygon({eng::Vec2(centre.x + r0 * std::cos(a0), centre.y + r0 * std::sin(a0)),
                            eng::Vec2(centre.x + r1 * std::cos(a0), centre.y + r1 * std::sin(a0)),
                            eng::Vec2(centre.x + r1 * std::cos(a1), centre.y + r1 * std::sin(a1)),
                            eng::Vec2(centre.x + r0 * std::cos(a1), centre.y + r0 * std::sin(a1))},
                           colour);
  }
}

}  // namespace

MatchAimPreview::Path MatchAimPreview::firstContact(const eng::ShapeCache& shapes, const b2World& live,
                                                    b2Body* const discs[MatchPitch::kDiscCount], b2Body* ball,
                                                    int disc, b2Vec2 velocity, float dt, int maxSteps) {
  Path path;
  if (disc < 0 || disc >= MatchPitch::kDiscCount || !discs[disc] || !ball || !(dt > 0.0f)) return path;
  ComputerSearch::Pitch pitch;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (discs[i]) pitch.discs[i] = canvasOf(discs[i]->GetPosition());
  }
  pitch.ball = canvasOf(ball->GetPosition());
  PreviewWorld replica(shapes, pitch, disc, touchingPairs(live));
  replica.build();
  if (!replica.world() || !replica.ball()) return path;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (discs[i] && replica.disc(i)) copyState(discs[i], replica.disc(i));
  }
  copyState(ball, replica.ball());
  b2Body* moving = replica.disc(disc);
  // The launch, as the match makes it: the disc's velocity set, nothing else.
  moving->SetLinearVelocity(velocity);
  path.points.push_back(canvasOf(moving->GetPosition()));
  for (int step = 1; step <= maxSteps; ++step) {
    replica.mStep = step;
    replica.stepTrialWorld(dt);
    if (replica.mContact.found) {
      path.points.push_back(canvasOf(replica.mContact.discAt));
      break;
    }
    path.points.push_back(canvasOf(moving->GetPosition()));
    // What the match does to the discs after each step.
    bool chosenStopped = false;
    for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
      if (replica.disc(i) && MatchPhysics::stopIfSlow(replica.disc(i)) && i == disc) chosenStopped = true;
    }
    if (chosenStopped) {
      replica.mContact.stopped = true;
      replica.mContact.steps = step;
      break;
    }
  }
  path.contact = replica.mContact;
  return path;
}

void MatchAimPreview::create(eng::Node* layer) {
  mDots = eng::DrawNode::create();
  mDots->setVisible(false);
  layer->addChild(mDots, kPreviewZ);
}

void MatchAimPreview::show(const Path& path, float discRadius) {
  if (!mDots) return;
  mDots->clear();
  // Dots at even gaps along the path, the first one a gap away from the disc's centre.
  float carried = 0.0f;
  for (size_t i = 1; i < path.points.size(); ++i) {
    const b2Vec2 a = path.points[i - 1], b = path.points[i];
    const float length = (b - a).Length();
    float at = kDotGap - carried;
    for (; at <= length; at += kDotGap) {
      const float f = at / length;
      const eng::Vec2 dot(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
      mDots->drawDot(dot, kDotRadius + kEdge, kEdgeColour);
      mDots->drawDot(dot, kDotRadius, kDotColour);
    }
    carried = length - (at - kDotGap);
  }
  if (!path.points.empty()) {
    const b2Vec2 end = path.points.back();
    addRing(mDots, end, discRadius, kRingWidth + 2 * kEdge, kEdgeColour);
    addRing(mDots, end, discRadius, kRingWidth, path.contact.found ? kRingColour : kRestColour);
  }
  mDots->setVisible(true);
}

void MatchAimPreview::hide() {
  if (mDots) mDots->setVisible(false);
}

bool MatchAimPreview::isShown() const { return mDots && mDots->isVisible(); }

void MatchAimPreview::want(bool wanted, b2Vec2 velocity) {
  mWanted = wanted;
  mVelocity = velocity;
  if (!wanted) {
    hide();
    mPath = Path();
  }
}

namespace {

/// Everything of a body that a shot from here depends on, into the key.
void foldBody(BodyHash& key, const b2Body* body) {
  if (!body) return;
  for (float v : {body->GetPosition().x, body->GetPosition().y, body->GetAngle(), body->GetLinearVelocity().x,
                  body->GetLinearVelocity().y, body->GetAngularVelocity(), body->GetLinearDamping(),
                  body->GetAngularDamping(), body->IsAwake() ? 1.0f : 0.0f}) {
    key.addFloat(v);
  }
}

}  // namespace

void MatchAimPreview::refresh(const eng::ShapeCache& shapes, const b2World& live,
                              b2Body* const discs[MatchPitch::kDiscCount], b2Body* ball, int disc, float dt, int steps,
                              float discRadius) {
  BodyHash key;
  for (float v : {static_cast<float>(disc), mVelocity.x, mVelocity.y}) key.addFloat(v);
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) foldBody(key, discs[i]);
  foldBody(key, ball);
  if (key.value() == mKey && isShown()) return;
  mKey = key.value();
  mPath = firstContact(shapes, live, discs, ball, disc, mVelocity, dt, steps);
  show(mPath, discRadius);
}
