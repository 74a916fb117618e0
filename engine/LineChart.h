// A chart drawn in code, for figures that read better as a picture: a value axis with grid
// lines and their labels, a row of places along the bottom with their labels (and bands that
// group them under a caption), lines through values with a dot at each, bars, a text at any
// point and a legend. Everything is laid out in the node's own coordinates within its size;
// the labels are the engine's own Labels, so the caller can treat them as any other (`labels()`).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class DrawNode;
class Label;

class LineChart : public Node {
 public:
  /// A chart `size` big (design units), its texts in `font` at `fontSize`.
  static LineChart* create(const Size& size, const std::string& font, float fontSize);

  /// The value axis from `low` to `high` with a grid line every `step` (more than 0), each
  /// labelled by `format` (the value as a whole number when none is given).
  void setValueAxis(float low, float high, float step, std::function<std::string(float)> format = nullptr);
  /// `count` places along the bottom, evenly spread; `labels[i]` under place i ("" for none).
  void setPlaces(int count, const std::vector<std::string>& labels = {});
  /// A band over places first..last (inclusive), shaded every other one, `caption` under it.
  void addBand(int first, int last, const std::string& caption);
  /// A line through `values` (one per place from the first; a place past the values has none,
  /// and so has one whose value is not a number: the line breaks there), `width` wide with a
  /// dot at each value, named `name` in the legend ("" keeps it out).
  void addLine(const std::string& name, const std::vector<float>& values, const Color4B& color, float width = 4.0f);
  /// A bar at each place from the axis's low value up to its value, `share` of the room of a
  /// place wide (0..1).
  void addBars(const std::string& name, const std::vector<float>& values, const Color4B& color, float share = 0.6f);
  /// `text` above (or, when `below`, under) the point of place `place` at `value`.
  void addNote(int place, float value, const std::string& text, const Color4B& color, bool below = false);
  /// Lays the chart out again from what was set: call it once everything is set. Series are
  /// drawn in the order they were added, each over the ones before.
  void build();

  /// The plot's rectangle inside the chart (what the margins for the labels leave).
  Rect plotArea() const;
  /// Where place `place` at `value` is drawn, in the chart's coordinates.
  Vec2 pointOf(int place, float value) const;
  /// Every label the chart made (axis, places, bands, notes, legend), for the caller's styling.
  const std::vector<Label*>& labels() const { return mLabels; }

 private:
  struct Series {
    std::string name;
    std::vector<float> values;
    Color4B color;
    float width;
    bool bars;
  };
  struct Band {
    int first, last;
    std::string caption;
  };
  struct Note {
    int place;
    float value;
    std::string text;
    Color4B color;
    bool below;
  };

  Label* addLabel(const std::string& text, const Vec2& at, const Vec2& anchor, const Color4B& color);
  void drawAxis(DrawNode* shapes);
  void drawBands(DrawNode* shapes);
  void drawSeries(DrawNode* shapes);
  void drawLegend(DrawNode* shapes);
  float placeWidth() const;

  std::string mFont;
  float mFontSize = 20.0f;
  float mLow = 0.0f, mHigh = 1.0f, mStep = 1.0f;
  std::function<std::string(float)> mFormat;
  int mPlaces = 0;
  std::vector<std::string> mPlaceLabels;
  std::vector<Band> mBands;
  std::vector<Series> mSeries;
  std::vector<Note> mNotes;
  std::vector<Label*> mLabels;
};

}  // namespace eng
