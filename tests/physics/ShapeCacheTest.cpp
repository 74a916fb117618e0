// The shape loader: broken files are refused whole with one clear line, good ones reach Box2D intact.
#include "engine/ShapeCache.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/Log.h"
#include "physics/PitchWorld.h"

namespace {

// One folder for the run's fixture files, removed when the program ends.
std::string tempFolder() {
  static TempFolder folder("shapes");
  return folder.path();
}

// Writing a name again replaces the old file, so table cases can share case.plist as long as each
// is loaded before the next is written. The temporary stream closes at the end of its statement,
// so the text is on disk before the path is returned.
std::string writeFile(const std::string& name, const std::string& text) {
  std::string path = tempFolder() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// --- small plist builders, so each case shows only what it breaks ---

std::string plist(const std::string& metadata, const std::string& bodies) {
  // Bodies stand before metadata here, so a loader has to find the format and ratio by key and
  // cannot count on reading them first.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
         "<key>bodies</key><dict>" + bodies + "</dict>"
         "<key>metadata</key>" + metadata + "</dict></plist>\n";
}

std::string metadata(const std::string& format, const std::string& ptm) {
  return "<dict><key>format</key><integer>" + format + "</integer>"
         "<key>ptm_ratio</key><real>" + ptm + "</real></dict>";
}

// The ratio matches the 32 that the caches in these tests are built with; a file with another
// ratio is refused, as the "ptm 16" case checks.
const std::string kGoodMetadata = metadata("1", "32");

// The anchor is fixed at the centre, so tests that need another one spell out the body's dict
// themselves. Passing an empty string for fixtures leaves the key out altogether, which is how the
// "missing fixtures" case is made.
std::string body(const std::string& name, const std::string& fixtures) {
  return "<key>" + name + "</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string>" +
         fixtures + "</dict>";
}

std::string fixtures(const std::string& list) {
  return "<key>fixtures</key><array>" + list + "</array>";
}

// These values lie within the accepted ranges, so a fixture built on them can only be refused for
// its geometry.
std::string material() {
  return "<key>density</key><real>1</real><key>friction</key><real>0.2</real>"
         "<key>restitution</key><real>0.5</real>";
}

// Points are written with the stream's default six significant digits, so 1e30f becomes 1e+30 in
// the file.
std::string polygon(const std::vector<b2Vec2>& points) {
  std::ostringstream out;
  out << "<array>";
  for (const b2Vec2& p : points) out << "<string>{" << p.x << "," << p.y << "}</string>";
  out << "</array>";
  return out.str();
}

// All polygons go into a single fixture entry of the file. The loader turns each of them into a
// Box2D fixture of its own, so one entry with two polygons gives a body two fixtures.
std::string polygonFixture(const std::vector<std::vector<b2Vec2>>& polygons) {
  std::string list;
  for (const auto& points : polygons) list += polygon(points);
  return "<dict>" + material() +
         "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>" + list +
         "</array></dict>";
}

// The radius is taken as text and placed in the file unchanged, so a case can pass "0" or "-1" as
// easily as a good value.
std::string circleFixture(const std::string& radius) {
  return "<dict>" + material() + "<key>fixture_type</key><string>CIRCLE</string>"
         "<key>circle</key><dict><key>radius</key><real>" + radius + "</real>"
         "<key>position</key><string>{0,0}</string></dict></dict>";
}

// Counter-clockwise, with sides of 32 canvas units, which is one metre.
const std::vector<b2Vec2> kSquare = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};

// Corners run counter-clockwise from (100,0) and are rounded to whole units. With nine corners the
// step is 40 degrees, so the second is (77,64). The rounded nine-sided shape is still convex,
// which leaves the vertex count as its only error.
std::vector<b2Vec2> regularPolygon(int corners) {
  std::vector<b2Vec2> points;
  for (int i = 0; i < corners; ++i) {
    float a = 2.0f * b2_pi * static_cast<float>(i) / static_cast<float>(corners);
    points.push_back(b2Vec2(std::round(100 * std::cos(a)), std::round(100 * std::sin(a))));
  }
  return points;
}

std::string goodFile() {
  return plist(kGoodMetadata, body("ball", fixtures(circleFixture("16"))));
}

// The position is left at its default, the origin, so two bodies made here and given the same
// circle overlap completely. NoFixturesWhileTheWorldSteps depends on that to get a contact.
b2Body* newBody(b2World& world) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  return world.CreateBody(&def);
}

int fixtureCount(const b2Body* body) {
  int count = 0;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
  return count;
}

// --- broken files ---

struct BrokenCase {
  const char* name;
  std::string text;       // file contents; empty: the file does not exist
  const char* shape;      // the body then asked for
  bool loads;             // whether the file itself is acceptable
  const char* expected;   // part of the first logged line
};

// Numbers in the expected messages count from 1: in the 9-vertex case kSquare is polygon 1 and the
// nine-sided shape polygon 2. The case with a broken second fixture shows that a good first one
// does not save the file. In the last case the file is good and only the name asked for is
// unknown, so loads is true and the failure comes from addFixturesToBody.
std::vector<BrokenCase> brokenCases() {
  const std::string ball = "ball";
  return {
      {"missing file", "", "ball", false, "missing.plist: cannot be read"},
      {"malformed XML", "<plist version=\"1.0\"><dict><key>metadata</key><dict>", "ball", false,
       "case.plist: malformed XML"},
      {"not a plist", "<html><body/></html>", "ball", false, "not a property list"},
      {"format 2", plist(metadata("2", "32"), body(ball, fixtures(circleFixture("16")))), "ball",
       false, "case.plist: format 2 (only format 1 is understood)"},
      {"ptm 16", plist(metadata("1", "16"), body(ball, fixtures(circleFixture("16")))), "ball",
       false, "case.plist: ptm_ratio 16 (expected 32)"},
      {"9-vertex polygon",
       plist(kGoodMetadata, body(ball, fixtures(polygonFixture({kSquare, regularPolygon(9)})))),
       "ball", false, "case.plist: body 'ball': fixture 1: polygon 2 has 9 vertices (at most 8)"},
      {"2-vertex polygon",
       plist(kGoodMetadata, body(ball, fixtures(polygonFixture({{{0, 0}, {32, 0}}})))), "ball",
       false, "body 'ball': fixture 1: polygon 1 has 2 vertices (at least 3)"},
      {"collinear polygon",
       plist(kGoodMetadata, body(ball, fixtures(polygonFixture({{{0, 0}, {16, 0}, {32, 0}}})))),
       "ball", false, "body 'ball': fixture 1: polygon 1 is degenerate"},
      {"concave polygon",
       plist(kGoodMetadata,
             body(ball, fixtures(polygonFixture({{{0, 0}, {32, 0}, {8, 8}, {0, 32}}})))),
       "ball", false, "body 'ball': fixture 1: polygon 1 is not convex"},
      {"bad vertex text",
       plist(kGoodMetadata,
             body(ball, fixtures("<dict>" + material() +
                                 "<key>fixture_type</key><string>POLYGON</string>"
                                 "<key>polygons</key><array><array><string>{0,0}</string>"
                                 "<string>{32;0}</string><string>{0,32}</string></array>"
                                 "</array></dict>"))),
       "ball", false, "polygon 1, vertex 2 \"{32;0}\" is not a point {x,y}"},
      {"zero radius", plist(kGoodMetadata, body(ball, fixtures(circleFixture("0")))), "ball",
       false, "body 'ball': fixture 1: circle radius 0 (must be from 0.5 to 1024 canvas units)"},
      {"second fixture broken",
       plist(kGoodMetadata,
             body(ball, fixtures(circleFixture("16") + polygonFixture({regularPolygon(9)})))),
       "ball", false, "body 'ball': fixture 2: polygon 1 has 9 vertices"},
      {"missing fixtures", plist(kGoodMetadata, body(ball, "")), "ball", false,
       "case.plist: body 'ball': no \"fixtures\" array"},
      {"unknown body", goodFile(), "goal_x", true, "no body 'goal_x' in the loaded shape files"},
  };
}

TEST(ShapeCache, BrokenFilesAreRefusedWithOneLineAndBuildNothing) {
  for (const BrokenCase& c : brokenCases()) {
    SCOPED_TRACE(c.name);
    // No test writes missing.plist, so this path does not exist when the loader tries it.
    std::string path = c.text.empty() ? tempFolder() + "/missing.plist" : writeFile("case.plist", c.text);
    eng::ShapeCache cache(32.0f);
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* target = newBody(world);
    LogCapture log;

    bool loaded = cache.addShapesWithFile(path);
    // Counted before addFixturesToBody, which may log a line of its own. This keeps the check on
    // loading exact: one line for a refused file, none for an accepted one.
    size_t linesAfterLoad = log.lines().size();
    bool added = cache.addFixturesToBody(target, c.shape);

    EXPECT_EQ(c.loads, loaded);
    EXPECT_EQ(c.loads ? 0u : 1u, linesAfterLoad) << log.dump();
    EXPECT_FALSE(added);
    EXPECT_EQ(0, fixtureCount(target));
    // Has to stop the test here, since the next check reads lines()[0]. For a refused file that
    // line comes from loading, for the unknown body from addFixturesToBody.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(std::string::npos, log.lines()[0].find(c.expected))
        << "expected a line containing: " << c.expected << "\nlogged: " << log.dump();
    // Left out for the file that loads, because its "ball" is rightly in the cache.
    if (!c.loads) {
      EXPECT_EQ(0, cache.shapeCount());
    }
  }
}

// --- numbers and counts beyond what a pitch can mean ---

struct Circle {
  // The numbers are kept as text so that "nan", "inf" or "1e300" reach the loader exactly as
  // written. The defaults make a valid circle. extra takes whole key and value pairs, such as a
  // filter key, and is empty when the case needs none.
  std::string radius = "16", position = "{0,0}", density = "1", friction = "0.2",
              restitution = "0.5", extra;
};

std::string circleWith(const Circle& c) {
  return "<dict><key>density</key><real>" + c.density + "</real><key>friction</key><real>" +
         c.friction + "</real><key>restitution</key><real>" + c.restitution + "</real>" + c.extra +
         "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key>"
         "<real>" + c.radius + "</real><key>position</key><string>" + c.position +
         "</string></dict></dict>";
}

// The member pointer picks the one field to change, and the rest keep their valid defaults. For
// example, with(&Circle::radius, "0.01") still has density 1 and friction 0.2, so only the radius
// can cause the refusal.
Circle with(std::string Circle::*field, const std::string& value) {
  Circle c;
  c.*field = value;
  return c;
}

// Each of these once passed the loader and then aborted the match inside Box2D, or cast a
// double beyond the range of an integer (undefined behaviour).
TEST(ShapeCache, NumbersBeyondWhatAPitchCanMeanAreRefused) {
  struct Case {
    const char* name;
    std::string fixture;
    const char* expected;
  };
  // "nan" and "inf" are expected to be reported as missing numbers and not as values out of range.
  // 1e19 and -9.3e18 lie beyond even a signed 64-bit integer, which ends near 9.22e18 either way,
  // while 70000 fits an int but not 16 bits. So the range has to be checked before any conversion
  // to an integer.
  const Case cases[] = {
      {"radius 1e30", circleWith(with(&Circle::radius, "1e30")), "circle radius 1e+30 (must be from 0.5 to 1024"},
      {"radius 0.01", circleWith(with(&Circle::radius, "0.01")), "circle radius 0.01"},
      {"position 1e30", circleWith(with(&Circle::position, "{1e30,0}")),
       "circle position {1e+30,0} is more than 4096 canvas units"},
      {"density 1e300", circleWith(with(&Circle::density, "1e300")), "density 1e+300 (must be above 0 and at most 1000)"},
      {"density 0", circleWith(with(&Circle::density, "0")), "density 0 (must be above 0"},
      {"friction 7", circleWith(with(&Circle::friction, "7")), "friction 7 (must be at least 0 and at most 1)"},
      {"friction -1", circleWith(with(&Circle::friction, "-1")), "friction -1"},
      {"restitution 5", circleWith(with(&Circle::restitution, "5")), "restitution 5 (must be at least 0 and at most 1)"},
      {"restitution nan", circleWith(with(&Circle::restitution, "nan")), "no \"restitution\" number"},
      {"radius inf", circleWith(with(&Circle::radius, "inf")), "no \"circle\" with a \"radius\" number"},
      {"category bits 1e19",
       circleWith(with(&Circle::extra, "<key>filter_categoryBits</key><integer>1e19</integer>")),
       "filter_categoryBits \"1e19\" is not an integer from 0 to 65535"},
      {"group index -9.3e18",
       circleWith(with(&Circle::extra, "<key>filter_groupIndex</key><integer>-9.3e18</integer>")),
       "filter_groupIndex \"-9.3e18\" is not an integer from -32768 to 32767"},
      {"mask bits 70000",
       circleWith(with(&Circle::extra, "<key>filter_maskBits</key><integer>70000</integer>")),
       "filter_maskBits \"70000\" is not an integer"},
      {"vertex 1e30", polygonFixture({{{0, 0}, {32, 0}, {1e30f, 32}}}),
       "polygon 1, vertex 3 {1e+30,32} is more than 4096 canvas units"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::ShapeCache cache(32.0f);
    LogCapture log;
    EXPECT_FALSE(cache.addShapesWithFile(writeFile("case.plist", plist(kGoodMetadata, body("ball", fixtures(c.fixture))))));
    EXPECT_EQ(0, cache.shapeCount());
    ASSERT_EQ(1u, log.lines().size()) << log.dump();
    // The place and the reason are checked apart: this part has to name the file, body and fixture
    // for every case, while c.expected holds only what differs.
    EXPECT_NE(std::string::npos, log.lines()[0].find("case.plist: body 'ball': fixture 1: "))
        << log.dump();
    EXPECT_NE(std::string::npos, log.lines()[0].find(c.expected))
        << "expected a line containing: " << c.expected << "\nlogged: " << log.dump();
  }
}

// The dict is written out because body() has a fixed anchor. Only the y value is out of range, so
// both coordinates have to be checked, and the message names the body but no fixture.
TEST(ShapeCache, AnchorOutsideThePictureIsRefused) {
  std::string file = plist(kGoodMetadata, "<key>ball</key><dict><key>anchorpoint</key>"
                                          "<string>{0.5,1e30}</string>" +
                                              fixtures(circleFixture("16")) + "</dict>");
  eng::ShapeCache cache(32.0f);
  LogCapture log;
  EXPECT_FALSE(cache.addShapesWithFile(writeFile("anchor.plist", file)));
  ASSERT_EQ(1u, log.lines().size()) << log.dump();
  EXPECT_NE(std::string::npos, log.lines()[0].find("body 'ball': anchorpoint {0.5,1e+30} (each from 0 to 1"))
      << log.dump();
}

// A file of 20,000 polygons once took minutes and gigabytes; folders and endless devices stalled
// the reader. Every one is refused quickly with one line.
TEST(ShapeCache, OversizedFilesAndOtherFileKindsAreRefused) {
  // The counts follow the loader's constants, one above each limit, but the case names and
  // expected messages spell out 64, 256, 1024 and 1048576. Changing a limit means changing those
  // texts as well.
  std::string manyBodies;
  for (int i = 0; i < eng::ShapeCache::kMaxBodies + 1; ++i) {
    manyBodies += body("b" + std::to_string(i), fixtures(circleFixture("16")));
  }
  std::string manyCircles;
  for (int i = 0; i < eng::ShapeCache::kMaxFixturesPerBody + 1; ++i) manyCircles += circleFixture("16");
  // One kSquare takes 107 characters as text, so 20,000 of them come to about 2.1 million bytes.
  // The expected refusal is therefore the one for file size, not the one for the number of
  // fixtures.
  std::vector<std::vector<b2Vec2>> manyPolygons(20000, kSquare);
  std::string fullBodies;
  // 250 polygons keep each body under its own limit of 256, and the whole text is well under the
  // size limit. Only the total is too high: four bodies make 1000 fixtures and the fifth passes
  // 1024.
  for (int i = 0; i < 5; ++i) fullBodies += body("b" + std::to_string(i), fixtures(polygonFixture(std::vector<std::vector<b2Vec2>>(250, kSquare))));
  std::string padded = goodFile();
  // Spaces between the XML declaration and the root element are allowed, so the file stays well
  // formed and its size is the only reason to refuse it.
  padded.insert(padded.find("<plist"), std::string(eng::ShapeCache::kMaxFileBytes, ' '));

  // mkfifo fails if the path exists, as it would when the test is repeated in one process, so an
  // old pipe is removed first. Nothing opens the writing end, so an ordinary blocking open for
  // reading would hang; the loader has to look at the kind of file first.
  const std::string fifo = tempFolder() + "/pipe.plist";
  ::unlink(fifo.c_str());
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));

  struct Case {
    const char* name;
    std::string path;
    const char* expected;
  };
  const Case cases[] = {
      {"65 bodies", writeFile("bodies.plist", plist(kGoodMetadata, manyBodies)), "more than 64 bodies"},
      {"257 circles in a body", writeFile("circles.plist", plist(kGoodMetadata, body("ball", fixtures(manyCircles)))),
       "body 'ball': fixture 257: more than 256 fixtures in one body"},
      {"20000 polygons", writeFile("polygons.plist", plist(kGoodMetadata, body("ball", fixtures(polygonFixture(manyPolygons))))),
       "is larger than 1048576 bytes"},
      {"1250 polygons over five bodies", writeFile("five.plist", plist(kGoodMetadata, fullBodies)),
       "more than 1024 fixtures in the file"},
      {"good file padded beyond the cap", writeFile("padded.plist", padded), "is larger than 1048576 bytes"},
      {"a folder", tempFolder(), "is a folder"},
      {"a pipe", fifo, "is not a regular file"},
      {"an endless device", "/dev/zero", "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::ShapeCache cache(32.0f);
    LogCapture log;
    EXPECT_FALSE(cache.addShapesWithFile(c.path));
    EXPECT_EQ(0, cache.shapeCount());
    ASSERT_EQ(1u, log.lines().size()) << log.dump();
    EXPECT_NE(std::string::npos, log.lines()[0].find(c.expected))
        << "expected a line containing: " << c.expected << "\nlogged: " << log.dump();
  }
}

TEST(ShapeCache, RefusedFileLeavesEarlierDefinitionsAlone) {
  eng::ShapeCache cache(32.0f);
  LogCapture log;
  ASSERT_TRUE(cache.addShapesWithFile(writeFile("good.plist", goodFile())));
  // The broken body comes last, after a new "ball" and an extra body that are both valid. A loader
  // that stored bodies while reading would already have replaced the old ball and added "extra" by
  // the time it met the radius of -1.
  std::string replacing = plist(kGoodMetadata, body("ball", fixtures(circleFixture("8"))) +
                                                   body("extra", fixtures(circleFixture("8"))) +
                                                   body("broken", fixtures(circleFixture("-1"))));
  EXPECT_FALSE(cache.addShapesWithFile(writeFile("replacing.plist", replacing)));

  b2World world(b2Vec2(0.0f, 0.0f));
  b2Body* ball = newBody(world);
  ASSERT_TRUE(cache.addFixturesToBody(ball, "ball"));
  EXPECT_FLOAT_EQ(0.5f, ball->GetFixtureList()->GetShape()->m_radius);  // 16 / 32, not 8 / 32
  EXPECT_FALSE(cache.hasShape("extra"));
  EXPECT_EQ(1, cache.shapeCount());
}

TEST(ShapeCache, FixturesCarryEveryPropertyInMetres) {
  // The filter values and the sensor flag all differ from Box2D's defaults (category 1, mask
  // 0xFFFF, group 0, no sensor), so a property that got lost on the way would show.
  std::string polygonWithFilter =
      "<dict><key>density</key><real>2.5</real><key>friction</key><real>0.4</real>"
      "<key>restitution</key><real>0.3</real><key>filter_categoryBits</key><integer>2</integer>"
      "<key>filter_maskBits</key><integer>5</integer><key>filter_groupIndex</key>"
      "<integer>-3</integer><key>isSensor</key><true/><key>fixture_type</key>"
      "<string>POLYGON</string><key>polygons</key><array>" +
      polygon({{64, 0}, {64, 32}, {0, 32}}) + polygon(kSquare) + "</array></dict>";
  // Covers other ways of writing the same things: friction as an integer element, spaces inside
  // the point, and isSensor given as false. The filter keys are left out on purpose for the check
  // on defaults below.
  std::string circle =
      "<dict><key>density</key><real>0.7</real><key>friction</key><integer>0</integer>"
      "<key>restitution</key><real>0.9</real><key>isSensor</key><false/>"
      "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>"
      "<key>radius</key><real>16</real><key>position</key><string>{ 32, -16 }</string>"
      "</dict></dict>";
  std::string file = plist(kGoodMetadata, "<key>thing</key><dict><key>anchorpoint</key>"
                                          "<string>{0.25,0.75}</string>" +
                                              fixtures(polygonWithFilter + circle) + "</dict>");
  eng::ShapeCache cache(32.0f);
  ASSERT_TRUE(cache.addShapesWithFile(writeFile("thing.plist", file)));
  b2World world(b2Vec2(0.0f, 0.0f));
  b2Body* body = newBody(world);
  ASSERT_TRUE(cache.addFixturesToBody(body, "thing"));

  std::vector<const b2Fixture*> list;
  // Box2D puts a new fixture at the head of the body's list, so walking it gives the newest first.
  // Inserting at the front turns that round: the triangle is list[0], the square list[1] and the
  // circle list[2].
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) list.insert(list.begin(), f);
  ASSERT_EQ(3u, list.size());  // two polygons, one circle, in file order
  // Both polygons come from one fixture entry, so each must carry the full set of its properties,
  // not just the first.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "triangle" : "square");
    const b2Fixture* f = list[i];
    ASSERT_EQ(b2Shape::e_polygon, f->GetType());
    EXPECT_FLOAT_EQ(2.5f, f->GetDensity());
    EXPECT_FLOAT_EQ(0.4f, f->GetFriction());
    EXPECT_FLOAT_EQ(0.3f, f->GetRestitution());
    EXPECT_EQ(2, f->GetFilterData().categoryBits);
    EXPECT_EQ(5, f->GetFilterData().maskBits);
    EXPECT_EQ(-3, f->GetFilterData().groupIndex);
    EXPECT_TRUE(f->IsSensor());
  }
  const b2PolygonShape* triangle = static_cast<const b2PolygonShape*>(list[0]->GetShape());
  EXPECT_EQ(3, triangle->m_count);
  b2AABB box;
  // With an identity transform the box is in the body's own coordinates, so it can be compared
  // directly with the vertices from the file.
  triangle->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  EXPECT_NEAR(2.0f, box.upperBound.x, 0.02f);  // 64 / 32, plus the polygon skin
  EXPECT_NEAR(1.0f, box.upperBound.y, 0.02f);

  const b2Fixture* c = list[2];
  ASSERT_EQ(b2Shape::e_circle, c->GetType());
  EXPECT_FLOAT_EQ(0.5f, c->GetShape()->m_radius);
  // The file's {32,-16} becomes (1,-0.5) by division by 32 alone. The anchor of {0.25,0.75} does
  // not shift the fixture.
  EXPECT_FLOAT_EQ(1.0f, static_cast<const b2CircleShape*>(c->GetShape())->m_p.x);
  EXPECT_FLOAT_EQ(-0.5f, static_cast<const b2CircleShape*>(c->GetShape())->m_p.y);
  EXPECT_FLOAT_EQ(0.7f, c->GetDensity());
  EXPECT_FLOAT_EQ(0.0f, c->GetFriction());
  EXPECT_FLOAT_EQ(0.9f, c->GetRestitution());
  EXPECT_FALSE(c->IsSensor());
  EXPECT_EQ(1, c->GetFilterData().categoryBits);  // left out: Box2D's defaults
  EXPECT_EQ(0xFFFF, c->GetFilterData().maskBits);

  // The anchor is a fraction of the picture, so unlike the positions it is not divided by the
  // ratio.
  b2Vec2 anchor = cache.anchorPointForShape("thing");
  EXPECT_FLOAT_EQ(0.25f, anchor.x);
  EXPECT_FLOAT_EQ(0.75f, anchor.y);
}

// No file is loaded, so any name is unknown. The caller still gets a usable anchor, and the one
// logged line is the only sign that the name was not found.
TEST(ShapeCache, UnknownNameGivesTheCentreAsAnchor) {
  eng::ShapeCache cache(32.0f);
  LogCapture log;
  b2Vec2 anchor = cache.anchorPointForShape("nothing");
  EXPECT_FLOAT_EQ(0.5f, anchor.x);
  EXPECT_FLOAT_EQ(0.5f, anchor.y);
  ASSERT_EQ(1u, log.lines().size());
  EXPECT_NE(std::string::npos, log.lines()[0].find("'nothing'")) << log.dump();
}

// Box2D locks its world during Step, and creating a fixture then trips an assertion. The cache
// therefore has to notice the lock and return false before it reaches Box2D.
TEST(ShapeCache, NoFixturesWhileTheWorldSteps) {
  eng::ShapeCache cache(32.0f);
  ASSERT_TRUE(cache.addShapesWithFile(writeFile("good.plist", goodFile())));
  struct Listener : b2ContactListener {
    eng::ShapeCache* cache = nullptr;
    b2Body* target = nullptr;
    // Starts as true so that the test also fails if BeginContact never runs.
    bool added = true;
    void BeginContact(b2Contact*) override { added = cache->addFixturesToBody(target, "ball"); }
  } listener;
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetContactListener(&listener);
  b2Body* a = newBody(world);
  b2Body* b = newBody(world);
  ASSERT_TRUE(cache.addFixturesToBody(a, "ball"));
  ASSERT_TRUE(cache.addFixturesToBody(b, "ball"));
  listener.cache = &cache;
  // Made before the step, because bodies cannot be created in a locked world either. It has no
  // fixtures, so it takes no part in the contact, and its count must still be 0 afterwards.
  listener.target = newBody(world);
  LogCapture log;
  world.Step(1.0f / 60.0f, 10, 10);  // a and b overlap: BeginContact runs inside the step
  EXPECT_FALSE(listener.added);
  EXPECT_EQ(0, fixtureCount(listener.target));
}

// --- the real shape file ---

std::string readAll(const std::string& path) {
  // Binary mode keeps line endings as they are, so a comparison really is byte for byte. A file
  // that cannot be opened gives an empty string, which is why the caller checks that the first
  // result is not empty.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(MatchShapeFile, HoldsTheSixBodiesAtThirtyTwoUnitsPerMetre) {
  // This is the same path that PitchWorld loads, so the file checked here is the one the pitch
  // tests run on, whether it came from the environment variable, the assets or the script.
  const std::string& path = PitchWorld::shapeFilePath();
  ASSERT_FALSE(path.empty()) << "no shape file could be found or generated";
  eng::ShapeCache cache(32.0f);
  ASSERT_TRUE(cache.addShapesWithFile(path)) << path;
  // An exact count, so a body added to the file fails here until it is listed below too.
  EXPECT_EQ(6, cache.shapeCount());
  EXPECT_FLOAT_EQ(32.0f, cache.ptmRatio());

  struct Expected { const char* name; b2Shape::Type type; float radius; };  // radius: canvas units
  // The zero radii are placeholders: radius is only read in the circle branch.
  const Expected bodies[] = {{"stadium", b2Shape::e_polygon, 0}, {"stadium2", b2Shape::e_polygon, 0},
                             {"goal_l", b2Shape::e_polygon, 0},  {"goal_r", b2Shape::e_polygon, 0},
                             {"ball", b2Shape::e_circle, 18},    {"player", b2Shape::e_circle, 36}};
  b2World world(b2Vec2(0.0f, 0.0f));
  for (const Expected& e : bodies) {
    SCOPED_TRACE(e.name);
    b2Body* body = newBody(world);
    ASSERT_TRUE(cache.addFixturesToBody(body, e.name));
    // Without this, a body with no fixtures would pass the loop below unchecked.
    ASSERT_GT(fixtureCount(body), 0);
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      EXPECT_EQ(e.type, f->GetType());
    }
    if (e.type == b2Shape::e_circle) {
      // PitchWorld::radiusOf reads only the first fixture, so a single circle per body makes that
      // radius the body's real size. In metres, 18 units are 0.5625 and 36 are 1.125.
      EXPECT_EQ(1, fixtureCount(body));
      EXPECT_FLOAT_EQ(e.radius / 32.0f, body->GetFixtureList()->GetShape()->m_radius);
      b2Vec2 anchor = cache.anchorPointForShape(e.name);
      EXPECT_FLOAT_EQ(0.5f, anchor.x);
      EXPECT_FLOAT_EQ(0.5f, anchor.y);
    }
  }
}

TEST(MatchShapeFile, ScriptWritesTheSameBytesEveryTime) {
  std::string first = tempFolder() + "/first.plist";
  std::string second = tempFolder() + "/second.plist";
  // The single quotes here and around the output path keep the shell from splitting paths that
  // contain spaces.
  std::string script = "/usr/bin/python3 '" BRIMZEL_SOURCE_DIR "/tools/make_plist.py' ";
  ASSERT_EQ(0, std::system((script + "'" + first + "'").c_str()));
  ASSERT_EQ(0, std::system((script + "'" + second + "'").c_str()));
  std::string bytes = readAll(first);
  ASSERT_FALSE(bytes.empty());
  // Comparing inside EXPECT_TRUE keeps a failure to one short message; EXPECT_EQ would print both
  // files in full.
  EXPECT_TRUE(bytes == readAll(second)) << "two runs of make_plist.py differ";
  std::string asset = BRIMZEL_ASSETS_DIR "/brimzel_list_body.plist";
  // The generated asset may not exist yet, and that is no failure. When it does exist it must
  // match the script's current output, so an asset left over from before a change to the script is
  // caught.
  if (std::ifstream(asset).good()) {
    EXPECT_TRUE(bytes == readAll(asset)) << asset << " is not what make_plist.py writes now";
  }
}

}  // namespace
