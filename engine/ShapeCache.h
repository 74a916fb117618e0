// Reads physics-editor shape files (Box2D plist, format 1) and gives their fixtures to Box2D bodies.
#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {

/// Body definitions read from shape files, by name. A file is checked whole before anything of
/// it is kept, so a body either receives every fixture of its definition or none.
///
/// Limits: every number a file gives must mean something on a pitch, and its size and counts are
/// capped so that a hostile file costs neither minutes nor gigabytes. A file beyond any of them is
/// refused with one line naming the value and the limit.
class ShapeCache {
 public:
  static constexpr size_t kMaxFileBytes = 1024 * 1024;  ///< the game's own file is about 7 KB
  static constexpr int kMaxBodies = 64;
  /// Box2D gets one fixture per polygon and one per circle; a body made ten times (the discs)
  /// then stays within a few thousand fixtures.
  static constexpr int kMaxFixturesPerBody = 256;
  static constexpr int kMaxFixturesInFile = 1024;
  /// Vertices and circle centres: canvas units from the body's origin, on either axis.
  static constexpr double kMaxCoordinate = 4096.0;
  /// Circle radii, canvas units (Box2D's collision tolerance is about 0.16 units at 32 per metre).
  static constexpr double kMinRadius = 0.5;
  static constexpr double kMaxRadius = 1024.0;
  /// Density in kg per square metre: above 0 and at most this.
  static constexpr double kMaxDensity = 1000.0;
  /// Friction and restitution: from 0 to these (a restitution above 1 would gain energy).
  static constexpr double kMaxFriction = 1.0;
  static constexpr double kMaxRestitution = 1.0;
  // The anchor point is relative to the picture: 0 to 1 on each axis. Filter bits must be whole
  // numbers in Box2D's ranges (0 to 0xFFFF, group -32768 to 32767); at most 8 vertices a polygon.

  /// ptmRatio: canvas units per metre that files must declare; vertices, positions and radii are
  /// divided by it. The game uses 32.
  explicit ShapeCache(float ptmRatio = 32.0f);

  /// Reads the file at path (a full path). On success its bodies are added, replacing any
  /// earlier definition of the same name. On any fault (unreadable file, not a regular file,
  /// malformed XML, format other than 1, another ptm_ratio, a bad fixture or polygon, a value or
  /// a count beyond the limits above) logs one line naming the file and the body, keeps nothing
  /// of the file and returns false.
  bool addShapesWithFile(const std::string& path);
  /// The same for a file's bytes already in memory; `name` stands for the file in log lines.
  bool addShapesWithData(const void* data, size_t size, const std::string& name);

  /// Adds every fixture of the named definition to body: one fixture per polygon, one per
  /// circle, with the file's density, friction, restitution, filter and sensor flag. Returns
  /// false (and logs) for a null body, an unknown name, or a world in the middle of a step;
  /// the body is then left untouched.
  bool addFixturesToBody(b2Body* body, const std::string& shapeName) const;

  /// The definition's anchor point, relative to its picture (0..1 on each axis). An unknown
  /// name logs a line and gives the centre (0.5, 0.5), a sprite's usual anchor.
  b2Vec2 anchorPointForShape(const std::string& shapeName) const;

  bool hasShape(const std::string& shapeName) const;
  /// Names of the body definitions held, in alphabetical order.
  std::vector<std::string> shapeNames() const;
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
    std::vector<b2PolygonShape> polygons;  ///< made once, as read: a new body only copies them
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
