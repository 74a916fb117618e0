/*
 * Loads collision shapes from a property list, checks them strictly and later attaches them to
 * Box2D bodies. The readers nest as the file does: document, metadata, bodies, fixtures, then
 * polygons or a circle. Each returns false with a fault text that its caller prefixes with its own
 * place. Lengths are converted from canvas units to metres as they are read. A file is collected
 * in a separate map and merged into the cache only when all of it was accepted, so a refused file
 * changes nothing.
 */
#include "engine/ShapeCache.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

using FixtureDef = ShapeCache::FixtureDef;
using BodyDef = ShapeCache::BodyDef;
using BodyMap = std::map<std::string, BodyDef>;

// Box2D merges vertices closer than this (and asserts when fewer than three remain), so the
// same rule decides here, before Box2D ever sees the polygon.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;  // metres
// Below this area (square metres) a polygon has no usable inside.
constexpr float kMinPolygonArea = b2_linearSlop * b2_linearSlop;

std::string fileNameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  // Longer messages are cut to 511 characters, which can happen when a fault quotes text from the
  // file.
  char buffer[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  return buffer;
}

// --- plist reading: a dict is a run of <key> elements each followed by its value element ---

pugi::xml_node nextElement(pugi::xml_node node) {
  // Skips text and comments between elements, and gives a null node when no element follows.
  node = node.next_sibling();
  while (node && node.type() != pugi::node_element) {
    node = node.next_sibling();
  }
  return node;
}

pugi::xml_node firstElement(pugi::xml_node node) {
  pugi::xml_node child = node.first_child();
  return child && child.type() != pugi::node_element ? nextElement(child) : child;
}

bool isNamed(pugi::xml_node node, const char* name) {
  // A null node gives false, so callers can pass the result of dictValue without testing it first.
  return node && std::strcmp(node.name(), name) == 0;
}

pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
  // Values are walked too, but only <key> elements are compared. The first match wins, and a key
  // with nothing after it gives a null node.
  for (pugi::xml_node n = firstElement(dict); n; n = nextElement(n)) {
    if (isNamed(n, "key") && std::strcmp(n.child_value(), key) == 0) {
      return nextElement(n);
    }
  }
  return pugi::xml_node();
}

bool parseDouble(const char*& text, double& out) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a stale value would
  // look like a failure.
  errno = 0;
  out = std::strtod(text, &end);
  // strtod also accepts words such as "inf" and "nan"; the finite test refuses them.
  if (end == text || errno == ERANGE || !std::isfinite(out)) {
    return false;
  }
  text = end;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  return true;
}

bool readNumber(pugi::xml_node node, double& out) {
  if (!isNamed(node, "real") && !isNamed(node, "integer")) {
    return false;
  }
  const char* text = node.child_value();
  // The whole text must be used up: "12" passes, while "12px" stops at the p and is refused.
  return parseDouble(text, out) && *text == '\0';
}

// Only a whole number within [low, high] is cast: a double beyond the range of long would make
// the cast itself undefined.
bool readInteger(pugi::xml_node node, long low, long high, long& out) {
  double value = 0.0;
  // The value must be whole, so 3.0 in an <integer> passes and 3.5 does not. out is left untouched
  // on failure.
  if (!isNamed(node, "integer") || !readNumber(node, value) || value != std::floor(value) ||
      value < static_cast<double>(low) || value > static_cast<double>(high)) {
    return false;
  }
  out = static_cast<long>(value);
  return true;
}

// A coordinate pair in canvas units that a pitch can mean.
bool withinReach(double x, double y) {
  return std::fabs(x) <= ShapeCache::kMaxCoordinate && std::fabs(y) <= ShapeCache::kMaxCoordinate;
}

// Counts fixtures as Box2D will make them (one per polygon, one per circle) while a file is read,
// so a hostile file stops being read at the first fixture beyond the limits.
struct Budget {
  int inFile = 0;
  int inBody = 0;
  bool take(std::string& fault) {
    // The count rises before the test, so exactly the limit is allowed and the next fixture is
    // refused.
    if (++inBody > ShapeCache::kMaxFixturesPerBody) {
      fault = format("more than %d fixtures in one body (one per polygon or circle)",
                     ShapeCache::kMaxFixturesPerBody);
      return false;
    }
    if (++inFile > ShapeCache::kMaxFixturesInFile) {
      fault = format("more than %d fixtures in the file (one per polygon or circle)",
                     ShapeCache::kMaxFixturesInFile);
      return false;
    }
    return true;
  }
};

// Parses the editor's point text "{x,y}".
bool parsePoint(const char* text, double& x, double& y) {
  while (*text == ' ') ++text;
  // The tests run left to right and stop at the first mismatch, so the pointer does not run on
  // past the end of the text. Spaces around the numbers are accepted, as in "{ 12 , -3.5 }".
  if (*text++ != '{' || !parseDouble(text, x) || *text++ != ',' || !parseDouble(text, y) ||
      *text++ != '}') {
    return false;
  }
  while (*text == ' ') ++text;
  return *text == '\0';
}

bool readPoint(pugi::xml_node node, double& x, double& y) {
  return isNamed(node, "string") && parsePoint(node.child_value(), x, y);
}

// --- checks ---

float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  // Positive when b lies to the left of the line from o to a: o (0,0), a (1,0), b (0,1) gives 1.
  // Zero means the three are in line.
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<b2Vec2>& points) {
  float twice = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const b2Vec2& a = points[i];
    // The modulo joins the last point to the first. The sum is positive for counter-clockwise
    // order and negative for clockwise.
    const b2Vec2& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

std::vector<b2Vec2> weld(const std::vector<b2Vec2>& points) {
  std::vector<b2Vec2> kept;
  for (const b2Vec2& p : points) {
    // Each point is compared with those already kept, so the first of a close group survives. The
    // outline's order is preserved, which the area test in checkPolygon depends on.
    bool unique = std::none_of(kept.begin(), kept.end(), [&](const b2Vec2& q) {
      return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
    });
    if (unique) kept.push_back(p);
  }
  return kept;
}

// Counter-clockwise convex hull without collinear points (monotone chain).
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> points) {
  // The chain needs its points from left to right, with ties in x ordered by y.
  std::sort(points.begin(), points.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // The lower and upper passes push at most one entry per point each, so twice the count is enough
  // room. The points must not be empty, because the second pass subtracts one from their count.
  std::vector<b2Vec2> hull(2 * points.size());
  size_t k = 0;
  // Builds the lower edge. A point that makes the chain turn right or run straight is popped: for
  // (0,0), (1,0), (2,0) the cross product is 0 and the middle one goes.
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // Builds the upper edge from the second-last point back to the first. The bound in lower stops
  // this pass from popping the finished lower edge.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The walk ends on its starting point, so the repeated last entry is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Box2D would silently take the hull of a concave or tangled outline, so the collision shape
// would not be the one drawn in the editor; such a polygon is refused instead.
bool checkPolygon(const std::vector<b2Vec2>& points, std::string& fault) {
  std::vector<b2Vec2> welded = weld(points);
  // With fewer than three points left after welding, the hull is skipped and the polygon fails the
  // next test.
  std::vector<b2Vec2> hull = welded.size() >= 3 ? convexHull(welded) : welded;
  float hullArea = hull.size() >= 3 ? signedArea(hull) : 0.0f;
  if (hull.size() < 3 || hullArea <= kMinPolygonArea) {
    fault = "is degenerate (its vertices enclose no area)";
    return false;
  }
  // A convex outline fills its hull, while a dent loses area. (0,0), (2,0), (1,1), (2,2), (0,2)
  // has area 3 against a hull of 4, below 3.996, and is refused. fabs accepts either winding, and
  // the 0.1 % margin absorbs float rounding.
  if (std::fabs(signedArea(welded)) < hullArea * 0.999f) {
    fault = "is not convex";
    return false;
  }
  return true;
}

// --- definitions ---

int countElements(pugi::xml_node node) {
  int count = 0;
  for (pugi::xml_node n = firstElement(node); n; n = nextElement(n)) ++count;
  return count;
}

bool readPolygon(pugi::xml_node array, float ptm, std::vector<b2Vec2>& out, std::string& fault) {
  if (!isNamed(array, "array")) {
    fault = "is not an array of points";
    return false;
  }
  const int count = countElements(array);
  // The count is checked before a point is parsed, so out cannot grow beyond the number of
  // vertices Box2D allows in a polygon.
  if (count < 3) {
    fault = format("has %d vertices (at least 3)", count);
    return false;
  }
  if (count > b2_maxPolygonVertices) {
    fault = format("has %d vertices (at most %d)", count, b2_maxPolygonVertices);
    return false;
  }
  int index = 0;
  for (pugi::xml_node n = firstElement(array); n; n = nextElement(n)) {
    ++index;
    double x = 0.0, y = 0.0;
    if (!readPoint(n, x, y)) {
      // The leading comma is a signal to readPolygons, which then joins the text without a space:
      // "polygon 2, vertex 3 ..." as against "polygon 2 is not convex".
      fault = format(", vertex %d \"%s\" is not a point {x,y}", index, n.child_value());
      return false;
    }
    if (!withinReach(x, y)) {
      fault = format(", vertex %d {%g,%g} is more than %g canvas units from the body's origin", index,
                     x, y, ShapeCache::kMaxCoordinate);
      return false;
    }
    // Divided as double and only then narrowed. At a ratio of 32, x = 64 becomes 2 metres.
    out.push_back(b2Vec2(static_cast<float>(x / ptm), static_cast<float>(y / ptm)));
  }
  // Runs after the conversion because the weld distance and the minimum area are in metres.
  return checkPolygon(out, fault);
}

bool readPolygons(pugi::xml_node fixture, float ptm, FixtureDef& def, Budget& budget,
                  std::string& fault) {
  pugi::xml_node polygons = dictValue(fixture, "polygons");
  if (!isNamed(polygons, "array")) {
    fault = "no \"polygons\" array";
    return false;
  }
  int index = 0;
  for (pugi::xml_node n = firstElement(polygons); n; n = nextElement(n)) {
    ++index;
    // Taken before the polygon is parsed, so one beyond the limit costs no further work.
    if (!budget.take(fault)) {
      return false;
    }
    std::vector<b2Vec2> points;
    std::string why;
    if (!readPolygon(n, ptm, points, why)) {
      fault = format("polygon %d%s%s", index, why[0] == ',' ? "" : " ", why.c_str());
      return false;
    }
    b2PolygonShape polygon;
    // Set copies the vertices into the shape, so the local vector may go. It is reached only after
    // readPolygon has accepted the outline.
    polygon.Set(points.data(), static_cast<int32>(points.size()));
    def.polygons.push_back(polygon);
  }
  if (index == 0) {
    fault = "no polygons";
    return false;
  }
  return true;
}

bool readCircle(pugi::xml_node fixture, float ptm, FixtureDef& def, Budget& budget,
                std::string& fault) {
  pugi::xml_node circle = dictValue(fixture, "circle");
  double radius = 0.0, x = 0.0, y = 0.0;
  if (!isNamed(circle, "dict") || !readNumber(dictValue(circle, "radius"), radius)) {
    fault = "no \"circle\" with a \"radius\" number";
    return false;
  }
  // Compared in canvas units, the units of the file and of the message, before the division below.
  if (radius < ShapeCache::kMinRadius || radius > ShapeCache::kMaxRadius) {
    fault = format("circle radius %g (must be from %g to %g canvas units)", radius,
                   ShapeCache::kMinRadius, ShapeCache::kMaxRadius);
    return false;
  }
  pugi::xml_node position = dictValue(circle, "position");
  // The position may be left out, and the circle then sits at the body's origin. A position that
  // is present but malformed is a fault.
  if (position && !readPoint(position, x, y)) {
    fault = format("circle position \"%s\" is not a point {x,y}", position.child_value());
    return false;
  }
  if (!withinReach(x, y)) {
    fault = format("circle position {%g,%g} is more than %g canvas units from the body's origin", x,
                   y, ShapeCache::kMaxCoordinate);
    return false;
  }
  if (!budget.take(fault)) {
    return false;
  }
  def.isCircle = true;
  def.radius = static_cast<float>(radius / ptm);
  def.position = b2Vec2(static_cast<float>(x / ptm), static_cast<float>(y / ptm));
  return true;
}

bool readMaterial(pugi::xml_node fixture, FixtureDef& def, std::string& fault) {
  struct Material {
    const char* key;
    float* field;
    double low;  // density: above it; friction and restitution: from it
    double high;
  };
  const Material materials[] = {
      {"density", &def.density, 0.0, ShapeCache::kMaxDensity},
      {"friction", &def.friction, 0.0, ShapeCache::kMaxFriction},
      {"restitution", &def.restitution, 0.0, ShapeCache::kMaxRestitution},
  };
  for (const Material& m : materials) {
    double value = 0.0;
    if (!readNumber(dictValue(fixture, m.key), value)) {
      fault = format("no \"%s\" number", m.key);
      return false;
    }
    // Density is recognised by the field its row points to. A density of 0 is refused, while a
    // friction or restitution of 0 is accepted.
    const bool density = m.field == &def.density;
    if ((density ? value <= m.low : value < m.low) || value > m.high) {
      fault = format("%s %g (must be %s %g and at most %g)", m.key, value,
                     density ? "above" : "at least", m.low, m.high);
      return false;
    }
    *m.field = static_cast<float>(value);
  }
  return true;
}

// Filter keys and the sensor flag may be left out; Box2D's defaults then apply.
bool readFilter(pugi::xml_node fixture, FixtureDef& def, std::string& fault) {
  struct Bits { const char* key; long low, high; };
  const Bits bits[] = {{"filter_categoryBits", 0, 0xFFFF},
                       {"filter_maskBits", 0, 0xFFFF},
                       {"filter_groupIndex", -32768, 32767}};
  // Starts from the defaults already in def, so a key that is absent keeps its default.
  long values[3] = {def.filter.categoryBits, def.filter.maskBits, def.filter.groupIndex};
  for (int i = 0; i < 3; ++i) {
    pugi::xml_node node = dictValue(fixture, bits[i].key);
    if (node && !readInteger(node, bits[i].low, bits[i].high, values[i])) {
      fault = format("%s \"%s\" is not an integer from %ld to %ld", bits[i].key, node.child_value(),
                     bits[i].low, bits[i].high);
      return false;
    }
  }
  // The ranges checked above fit the 16-bit types, so these casts lose nothing.
  def.filter.categoryBits = static_cast<uint16>(values[0]);
  def.filter.maskBits = static_cast<uint16>(values[1]);
  def.filter.groupIndex = static_cast<int16>(values[2]);
  pugi::xml_node sensor = dictValue(fixture, "isSensor");
  if (sensor && !isNamed(sensor, "true") && !isNamed(sensor, "false")) {
    fault = "isSensor is neither <true/> nor <false/>";
    return false;
  }
  // A missing flag is a null node, which isNamed answers with false, so the fixture is solid.
  def.isSensor = isNamed(sensor, "true");
  return true;
}

bool readFixture(pugi::xml_node fixture, float ptm, FixtureDef& def, Budget& budget,
                 std::string& fault) {
  if (!isNamed(fixture, "dict")) {
    fault = "is not a dictionary";
    return false;
  }
  if (!readMaterial(fixture, def, fault) || !readFilter(fixture, def, fault)) {
    return false;
  }
  pugi::xml_node type = dictValue(fixture, "fixture_type");
  std::string typeName = isNamed(type, "string") ? type.child_value() : "";
  if (typeName == "POLYGON") return readPolygons(fixture, ptm, def, budget, fault);
  if (typeName == "CIRCLE") return readCircle(fixture, ptm, def, budget, fault);
  fault = format("fixture_type \"%s\" is neither POLYGON nor CIRCLE", typeName.c_str());
  return false;
}

bool readBody(pugi::xml_node body, float ptm, BodyDef& def, Budget& budget, std::string& fault) {
  double ax = 0.0, ay = 0.0;
  if (!isNamed(body, "dict")) {
    fault = "is not a dictionary";
    return false;
  }
  if (!readPoint(dictValue(body, "anchorpoint"), ax, ay)) {
    fault = "no \"anchorpoint\" point {x,y}";
    return false;
  }
  if (ax < 0.0 || ax > 1.0 || ay < 0.0 || ay > 1.0) {
    fault = format("anchorpoint {%g,%g} (each from 0 to 1, relative to the picture)", ax, ay);
    return false;
  }
  def.anchorPoint = b2Vec2(static_cast<float>(ax), static_cast<float>(ay));
  pugi::xml_node fixtures = dictValue(body, "fixtures");
  if (!isNamed(fixtures, "array")) {
    fault = "no \"fixtures\" array";
    return false;
  }
  int index = 0;
  // Fixtures are numbered from 1 in messages. Unlike an empty \"polygons\" array, an empty array
  // here is accepted and gives a body without fixtures.
  for (pugi::xml_node n = firstElement(fixtures); n; n = nextElement(n)) {
    FixtureDef fixture;
    std::string why;
    if (!readFixture(n, ptm, fixture, budget, why)) {
      fault = format("fixture %d: %s", ++index, why.c_str());
      return false;
    }
    ++index;
    def.fixtures.push_back(fixture);
  }
  return true;
}

bool readMetadata(pugi::xml_node root, float ptm, std::string& fault) {
  pugi::xml_node metadata = dictValue(root, "metadata");
  double version = 0.0;
  double ratio = 0.0;
  if (!isNamed(metadata, "dict") || !isNamed(dictValue(metadata, "format"), "integer") ||
      !readNumber(dictValue(metadata, "format"), version) || version != std::floor(version)) {
    fault = "no \"metadata\" with an integer \"format\"";
    return false;
  }
  if (version != 1.0) {
    fault = format("format %g (only format 1 is understood)", version);
    return false;
  }
  if (!readNumber(dictValue(metadata, "ptm_ratio"), ratio)) {
    fault = "no \"ptm_ratio\" number in \"metadata\"";
    return false;
  }
  // The margin is relative: for an expected 32 it is 0.0032, so 32.002 passes and 32.01 is
  // refused. A real mismatch would give shapes of the wrong size, since coordinates are divided by
  // ptm.
  if (std::fabs(ratio - ptm) > 1e-4 * ptm) {
    fault = format("ptm_ratio %g (expected %g)", ratio, ptm);
    return false;
  }
  return true;
}

bool readBodies(pugi::xml_node root, float ptm, BodyMap& out, std::string& fault) {
  pugi::xml_node bodies = dictValue(root, "bodies");
  if (!isNamed(bodies, "dict")) {
    fault = "no \"bodies\" dictionary";
    return false;
  }
  Budget budget;
  // Moves two elements at a time, over the name and its value. The check for <key> below catches a
  // file where the pairs have slipped out of step.
  for (pugi::xml_node key = firstElement(bodies); key; key = nextElement(nextElement(key))) {
    std::string name = key.child_value();
    if (static_cast<int>(out.size()) >= ShapeCache::kMaxBodies) {
      fault = format("more than %d bodies", ShapeCache::kMaxBodies);
      return false;
    }
    if (!isNamed(key, "key")) {
      fault = format("<%s> where a body name <key> was expected", key.name());
      return false;
    }
    // Repeats are refused within one file only; a body of the same name from an earlier file is
    // replaced in addShapesWithData.
    if (out.count(name) != 0) {
      fault = format("body '%s' is defined twice", name.c_str());
      return false;
    }
    std::string why;
    // The count per body starts afresh, while the count for the file runs on across bodies.
    budget.inBody = 0;
    // out[name] creates the entry before it is read, so a fault leaves a partial body in out. The
    // caller must discard the map on failure.
    if (!readBody(nextElement(key), ptm, out[name], budget, why)) {
      fault = format("body '%s': %s", name.c_str(), why.c_str());
      return false;
    }
  }
  if (out.empty()) {
    fault = "no bodies";
    return false;
  }
  return true;
}

bool readDocument(const pugi::xml_document& doc, float ptm, BodyMap& out, std::string& fault) {
  pugi::xml_node root = firstElement(doc.child("plist"));
  if (!isNamed(root, "dict")) {
    fault = "not a property list (no <plist><dict>)";
    return false;
  }
  // Metadata comes first, so a wrong format or ratio ends the reading before any body is parsed.
  return readMetadata(root, ptm, fault) && readBodies(root, ptm, out, fault);
}

// Reads a whole file's bytes into out; on a fault, line is the message to log.
bool readData(const void* data, size_t size, const std::string& name, float ptm, BodyMap& out,
              std::string& line) {
  std::string fault;
  // An oversized buffer is refused before the XML parser sees it.
  if (size > ShapeCache::kMaxFileBytes) {
    fault = format("%zu bytes (at most %zu)", size, ShapeCache::kMaxFileBytes);
  } else {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(data, size);
    if (!result) {
      fault = format("malformed XML at byte %ld: %s", static_cast<long>(result.offset),
                     result.description());
    } else if (readDocument(doc, ptm, out, fault)) {
      return true;
    }
  }
  // Completes the chain of prefixes, for example: shape file rocks.plist: body 'rock': fixture 2:
  // polygon 1 is not convex.
  line = "shape file " + name + ": " + fault;
  return false;
}

}  // namespace

ShapeCache::ShapeCache(float ptmRatio) : mPtmRatio(ptmRatio) {}

bool ShapeCache::addShapesWithFile(const std::string& path) {
  std::string bytes;
  std::string reason;
  if (!Files::readRegularFile(path, kMaxFileBytes, bytes, reason)) {
    // Named in full: the question then is where it was looked for.
    eng::logLine("shape file " + path + ": " + reason);
    return false;
  }
  // Later messages and the list of loaded files use the bare file name, without its folders.
  return addShapesWithData(bytes.data(), bytes.size(), fileNameOf(path));
}

bool ShapeCache::addShapesWithData(const void* data, size_t size, const std::string& name) {
  BodyMap bodies;
  std::string line;
  if (!readData(data, size, name, mPtmRatio, bodies, line)) {
    eng::logLine(line);
    return false;
  }
  for (auto& entry : bodies) {
    // A body loaded later replaces one of the same name, fixtures and anchor point together.
    mBodies[entry.first] = std::move(entry.second);
  }
  // Loading a file again refreshes its bodies without listing its name twice.
  if (std::find(mFileNames.begin(), mFileNames.end(), name) == mFileNames.end()) {
    mFileNames.push_back(name);
  }
  return true;
}

std::vector<std::string> ShapeCache::shapeNames() const {
  std::vector<std::string> names;
  for (const auto& entry : mBodies) names.push_back(entry.first);
  return names;
}

bool ShapeCache::addFixturesToBody(b2Body* body, const std::string& shapeName) const {
  auto found = mBodies.find(shapeName);
  if (found == mBodies.end()) {
    std::string files;
    // Lists the loaded files in the message, which helps to tell a misspelt name from a file that
    // was not loaded.
    for (const std::string& name : mFileNames) files += (files.empty() ? "" : ", ") + name;
    eng::log("shape cache: no body '%s' in the loaded shape files (%s)", shapeName.c_str(),
             files.empty() ? "none loaded" : files.c_str());
    return false;
  }
  // The null test must come first, because the second test calls through body. Box2D does not
  // allow fixtures to be created while the world is locked during a step.
  if (body == nullptr || body->GetWorld()->IsLocked()) {
    eng::log("shape cache: cannot add the fixtures of '%s' to %s", shapeName.c_str(),
             body == nullptr ? "no body" : "a body while its world is stepping");
    return false;
  }
  for (const FixtureDef& def : found->second.fixtures) {
    b2FixtureDef fixture;
    fixture.density = def.density;
    fixture.friction = def.friction;
    fixture.restitution = def.restitution;
    fixture.filter = def.filter;
    fixture.isSensor = def.isSensor;
    if (def.isCircle) {
      // A local shape is enough, since CreateFixture clones the shape it is given.
      b2CircleShape circle;
      circle.m_radius = def.radius;
      circle.m_p = def.position;
      fixture.shape = &circle;
      body->CreateFixture(&fixture);
      continue;
    }
    // Each convex piece becomes a fixture of its own with the same material and filter, which
    // matches how Budget counted them.
    for (const b2PolygonShape& polygon : def.polygons) {
      fixture.shape = &polygon;
      body->CreateFixture(&fixture);
    }
  }
  return true;
}

b2Vec2 ShapeCache::anchorPointForShape(const std::string& shapeName) const {
  auto found = mBodies.find(shapeName);
  if (found == mBodies.end()) {
    eng::log("shape cache: no body '%s' for an anchor point, using the centre", shapeName.c_str());
    // An unknown name is logged and answered with the middle of the picture, so the caller still
    // gets a usable anchor.
    return b2Vec2(0.5f, 0.5f);
  }
  return found->second.anchorPoint;
}

bool ShapeCache::hasShape(const std::string& shapeName) const {
  return mBodies.count(shapeName) != 0;
}

int ShapeCache::shapeCount() const {
  return static_cast<int>(mBodies.size());
}

float ShapeCache::ptmRatio() const {
  return mPtmRatio;
}

void ShapeCache::removeAllShapes() {
  // Bodies that already received fixtures keep them, because Box2D holds its own copies of the
  // shapes.
  mBodies.clear();
  mFileNames.clear();
}

}  // namespace eng
