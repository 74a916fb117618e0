/*
 * Turns stored axis settings, bands, series and notes into one DrawNode of shapes and a set of
 * Labels. The setters and add methods just record data; the picture stays as it was until build()
 * drops the old children and lays everything out again. Positions come from pointOf(), which maps
 * a place and a value into the rectangle that plotArea() leaves inside the margins. Those margins
 * depend on the font size, the bands and the named series, so an answer from either method can
 * change when these do.
 */
#include "engine/LineChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/DrawNode.h"
#include "engine/Label.h"

namespace eng {
namespace {

Color4F colorOf(const Color4B& c) {
  return Color4F(static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
                 static_cast<float>(c.a) / 255.0f);
}

const Color4B kAxisText(220, 228, 240, 255);
const Color4F kGrid(1.0f, 1.0f, 1.0f, 0.16f);
const Color4F kAxis(1.0f, 1.0f, 1.0f, 0.55f);
const Color4F kBandShade(1.0f, 1.0f, 1.0f, 0.06f);

std::string wholeNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value)));
  return text;
}

}  // namespace

LineChart* LineChart::create(const Size& size, const std::string& font, float fontSize) {
  auto* chart = new LineChart();
  if (!chart->init()) {
    delete chart;
    return nullptr;
  }
  chart->setContentSize(size);
  chart->mFont = font;
  chart->mFontSize = fontSize;
  chart->autorelease();
  return chart;
}

void LineChart::setValueAxis(float low, float high, float step, std::function<std::string(float)> format) {
  mLow = low;
  // Keeps the range above 0, because pointOf() divides by it: low 5 with high 5 becomes 5 to 6.
  mHigh = high > low ? high : low + 1.0f;
  // A step of 0 or less falls back to the whole range, which gives one line at each end.
  mStep = step > 0.0f ? step : mHigh - mLow;
  mFormat = std::move(format);
}

void LineChart::setPlaces(int count, const std::vector<std::string>& labels) {
  // Must not go negative: drawSeries() casts it to size_t, where -1 would become a huge count.
  mPlaces = std::max(count, 0);
  mPlaceLabels = labels;
}

void LineChart::addBand(int first, int last, const std::string& caption) { mBands.push_back({first, last, caption}); }

void LineChart::addLine(const std::string& name, const std::vector<float>& values, const Color4B& color, float width) {
  mSeries.push_back({name, values, color, width, false});
}

void LineChart::addBars(const std::string& name, const std::vector<float>& values, const Color4B& color, float share) {
  // For bars the width field holds a share of a place's room, not a thickness in units as it does
  // for lines.
  mSeries.push_back({name, values, color, std::clamp(share, 0.05f, 1.0f), true});
}

void LineChart::addNote(int place, float value, const std::string& text, const Color4B& color, bool below) {
  mNotes.push_back({place, value, text, color, below});
}

Rect LineChart::plotArea() const {
  const Size& size = getContentSize();
  const bool legend = std::any_of(mSeries.begin(), mSeries.end(), [](const Series& s) { return !s.name.empty(); });
  // Margins scale with the font. At size 20 with no bands and no legend they are 68 left, 36
  // below, 16 above and 16 right, so a 400 by 300 chart keeps a plot of 316 by 248.
  const float left = mFontSize * 3.4f;
  const float bottom = mFontSize * (mBands.empty() ? 1.8f : 3.4f);
  const float top = mFontSize * (legend ? 2.2f : 0.8f);
  const float right = mFontSize * 0.8f;
  return Rect(left, bottom, std::max(1.0f, size.width - left - right), std::max(1.0f, size.height - bottom - top));
}

float LineChart::placeWidth() const {
  return plotArea().size.width / static_cast<float>(std::max(mPlaces, 1));
}

Vec2 LineChart::pointOf(int place, float value) const {
  const Rect plot = plotArea();
  // A value outside the axis is drawn on the nearest edge: on an axis from 0 to 10, a 12 gives a
  // share of 1.
  const float share = std::clamp((value - mLow) / (mHigh - mLow), 0.0f, 1.0f);
  // The half puts the point in the middle of its place. With a plot 316 wide starting at 68 and 4
  // places, each is 79 wide and place 0 sits at x 107.5.
  return Vec2(plot.getMinX() + (static_cast<float>(place) + 0.5f) * placeWidth(), plot.getMinY() + share * plot.size.height);
}

Label* LineChart::addLabel(const std::string& text, const Vec2& at, const Vec2& anchor, const Color4B& color) {
  Label* label = Label::createWithTTF(text, mFont, mFontSize);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  label->setTextColor(color);
  addChild(label, 2);
  mLabels.push_back(label);
  return label;
}

void LineChart::build() {
  // The labels are children too, so the list of pointers to them has to be emptied together with
  // the children.
  removeAllChildren();
  mLabels.clear();
  DrawNode* shapes = DrawNode::create();
  addChild(shapes, 1);
  // Bands, axis and series share one DrawNode, so this order puts the shading down first and the
  // values last.
  drawBands(shapes);
  drawAxis(shapes);
  drawSeries(shapes);
  drawLegend(shapes);
}

void LineChart::drawAxis(DrawNode* shapes) {
  const Rect plot = plotArea();
  // The small addition keeps the last line when division gives 2.99999 instead of 3. A step that
  // does not fit leaves the top unmarked: 0 to 10 by 4 gives lines at 0, 4 and 8.
  const int lines = static_cast<int>(std::floor((mHigh - mLow) / mStep + 1e-4f));
  for (int i = 0; i <= lines; ++i) {
    const float value = mLow + static_cast<float>(i) * mStep;
    const float y = pointOf(0, value).y;
    shapes->drawSegment(Vec2(plot.getMinX(), y), Vec2(plot.getMaxX(), y), i == 0 ? 2.0f : 1.0f, i == 0 ? kAxis : kGrid);
    addLabel(mFormat ? mFormat(value) : wholeNumber(value), Vec2(plot.getMinX() - mFontSize * 0.4f, y),
             Vec2(1.0f, 0.5f), kAxisText);
  }
  shapes->drawSegment(Vec2(plot.getMinX(), plot.getMinY()), Vec2(plot.getMinX(), plot.getMaxY()), 2.0f, kAxis);
  for (int i = 0; i < mPlaces && i < static_cast<int>(mPlaceLabels.size()); ++i) {
    if (mPlaceLabels[i].empty()) continue;
    addLabel(mPlaceLabels[i], Vec2(pointOf(i, mLow).x, plot.getMinY() - mFontSize * 0.3f), Vec2(0.5f, 1.0f), kAxisText);
  }
}

void LineChart::drawBands(DrawNode* shapes) {
  const Rect plot = plotArea();
  for (size_t b = 0; b < mBands.size(); ++b) {
    const Band& band = mBands[b];
    // pointOf() gives the middle of a place, so half a place is taken off or added to reach the
    // band's outer edges.
    const float from = pointOf(band.first, mLow).x - placeWidth() / 2;
    const float to = pointOf(band.last, mLow).x + placeWidth() / 2;
    if (b % 2 == 0) shapes->drawSolidRect(Vec2(from, plot.getMinY()), Vec2(to, plot.getMaxY()), kBandShade);
    if (b > 0) shapes->drawSegment(Vec2(from, plot.getMinY()), Vec2(from, plot.getMaxY()), 1.0f, kGrid);
    addLabel(band.caption, Vec2((from + to) / 2, plot.getMinY() - mFontSize * 1.9f), Vec2(0.5f, 1.0f), kAxisText);
  }
}

void LineChart::drawSeries(DrawNode* shapes) {
  for (const Series& s : mSeries) {
    const size_t count = std::min(s.values.size(), static_cast<size_t>(mPlaces));
    if (s.bars) {
      const float half = placeWidth() * s.width / 2;
      for (size_t i = 0; i < count; ++i) {
        if (!std::isfinite(s.values[i])) continue;
        const Vec2 top = pointOf(static_cast<int>(i), s.values[i]);
        // Bars stand on zero when the axis includes it, otherwise on the edge nearest to it. On an
        // axis from -10 to 10 a -5 hangs down from the zero line; on one from 5 to 10 bars rise
        // from 5. That is why the corners below are sorted by height.
        const Vec2 foot = pointOf(static_cast<int>(i), std::max(mLow, 0.0f));
        shapes->drawSolidRect(Vec2(top.x - half, std::min(foot.y, top.y)), Vec2(top.x + half, std::max(foot.y, top.y)),
                              colorOf(s.color));
      }
      continue;
    }
    // A value that is not a number is a place without one: the line stops there and goes on after.
    std::vector<Vec2> run;
    // Runs one step past the last value so that the final run is drawn as well. The values 1, 2,
    // NaN, 4 give a run of places 0 and 1, then a run of place 3 alone, which still gets its dot.
    for (size_t i = 0; i <= count; ++i) {
      if (i < count && std::isfinite(s.values[i])) {
        run.push_back(pointOf(static_cast<int>(i), s.values[i]));
        continue;
      }
      shapes->drawPolyline(run, s.width, colorOf(s.color));
      for (const Vec2& p : run) shapes->drawDot(p, s.width * 1.1f, colorOf(s.color));
      run.clear();
    }
  }
  for (const Note& n : mNotes) {
    const Vec2 at = pointOf(n.place, n.value);
    // The anchor is the text's edge nearest the point, so the text grows away from it.
    addLabel(n.text, Vec2(at.x, at.y + (n.below ? -0.5f : 0.5f) * mFontSize), Vec2(0.5f, n.below ? 1.0f : 0.0f), n.color);
  }
}

void LineChart::drawLegend(DrawNode* shapes) {
  const Rect plot = plotArea();
  float x = plot.getMinX();
  const float y = plot.getMaxY() + mFontSize * 1.1f;
  for (const Series& s : mSeries) {
    if (s.name.empty()) continue;
    shapes->drawSolidRect(Vec2(x, y - mFontSize * 0.3f), Vec2(x + mFontSize * 1.2f, y + mFontSize * 0.3f), colorOf(s.color));
    Label* label = addLabel(s.name, Vec2(x + mFontSize * 1.6f, y), Vec2(0.0f, 0.5f), kAxisText);
    // The name starts 1.6 font sizes after x, which leaves a gap of one font size between it and
    // the next swatch.
    x += mFontSize * 2.6f + (label ? label->getContentSize().width : 0.0f);
  }
}

}  // namespace eng
