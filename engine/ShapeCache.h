// Reads physics-editor shape files (Box2D plist, format 1) and gives their fixtures to Box2D bodies.
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <string>
#include <vector>

namespace eng {

/// Body definitions read from shape files, by name. A file is checked whole before anything of
/// it is kept, so a body either receives every fixture of its definition or none.
class ShapeCache {
 public:
  /// ptmRatio: canvas units per metre that files must declare; vertices, positions and radii are
  /// divided by it. The game uses 32.
  explicit ShapeCache(float ptmRatio = 32.0f);

  /// Reads the file at path (a full path). On success its bodies are added, replacing any
  /// earlier definition of the same name. On any fault (unreadable file, malformed XML, format
  /// other than 1, another ptm_ratio, a bad fixture or polygon) logs one line naming the file
  /// and the body, keeps nothing of the file and returns false.
  bool addShapesWithFile(const std::string& path);

  /// Adds every fixture of the named definition to body: one fixture per polygon, one per
  /// circle, with the file's density, friction, restitution, filter and sensor flag. Returns
  /// false (and logs) for a null body, an unknown name, or a world in the middle of a step;
  /// the body is then left untouched.
  bool addFixturesToBody(b2Body* body, const std::string& shapeName) const;

  /// The definition's anchor point, relative to its picture (0..1 on each axis). An unknown
  /// name logs a line and gives the centre (0.5, 0.5), a sprite's usual anchor.
  b2Vec2 anchorPointForShape(const std::string& shapeName) const;

  bool hasShape(const std::string& shapeName) const;
  /// Number of body definitions held.
  int shapeCount() const;
  /// Canvas units per metre, as given to the constructor.
  float ptmRatio() const;
  void removeAllShapes();

  /// One fixture of a definition as read, already in metres.
  struct FixtureDef {
    float density = 0.0f;
    float friction = 0.2f;
    float restitution = 0.0f;
    b2Filter filter;
    bool isSensor = false;
    bool isCircle = false;
    std::vector<std::vector<b2Vec2>> polygons;
    float radius = 0.0f;
    b2Vec2 position{0.0f, 0.0f};
  };

  /// One body definition as read.
  struct BodyDef {
    b2Vec2 anchorPoint{0.5f, 0.5f};
    std::vector<FixtureDef> fixtures;
  };

 private:
  float mPtmRatio;
  std::map<std::string, BodyDef> mBodies;
  std::vector<std::string> mFileNames;
};

}  // namespace eng
