// What the statistics' screens share in how they look: fonts, sizes and colours, their
// buttons' pictures, and the way a text or a side (flag and name) is put on them, kept in shape
// on a stretched window.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

struct StatsLook {
  static constexpr const char* kFont = "fonts/UTM Helve.ttf";
  static constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
  // Sizes in design units; the smallest stays readable on a phone held at arm's length.
  static constexpr float kTitleSize = 32.0f;
  static constexpr float kHeadingSize = 26.0f;
  static constexpr float kTextSize = 22.0f;
  static constexpr float kSmallSize = 20.0f;

  static constexpr eng::Color4B kWhite{255, 255, 255, 255};
  static constexpr eng::Color4B kSide1{255, 176, 48, 255};   ///< side 1, the player
  static constexpr eng::Color4B kSide2{96, 184, 255, 255};   ///< side 2
  static constexpr eng::Color4B kLeader{120, 220, 120, 255};
  static constexpr eng::Color4B kMean{200, 200, 210, 255};
  static constexpr eng::Color4B kWon{110, 220, 110, 255};
  static constexpr eng::Color4B kLost{240, 96, 88, 255};
  static constexpr eng::Color4F kTrack{1.0f, 1.0f, 1.0f, 0.10f};

  // The buttons the statistics add (drawn by the asset generator, each language its own words).
  static constexpr const char* kStatsPicture = "bt_stats.png";
  static constexpr const char* kStatsPressedPicture = "bt_stats_click.png";
  static constexpr const char* kClosePicture = "bt_close.png";
  static constexpr const char* kClosePressedPicture = "bt_close_click.png";
  static constexpr const char* kExportPicture = "bt_export.png";
  static constexpr const char* kExportPressedPicture = "bt_export_click.png";
  static constexpr const char* kChartPicture = "bt_chart.png";
  static constexpr const char* kChartPressedPicture = "bt_chart_click.png";
  static constexpr const char* kTablePicture = "bt_table.png";
  static constexpr const char* kTablePressedPicture = "bt_table_click.png";
  static constexpr const char* kStatisticsPicture = "bt_statistics.png";
  static constexpr const char* kStatisticsPressedPicture = "bt_statistics_click.png";

  static eng::Color4F fill(const eng::Color4B& c);
  /// `text` at `at` on `parent` with `anchor`, made smaller when it is wider than `width`
  /// (0: any width), kept in shape on a stretched window.
  static eng::Label* addText(eng::Node* parent, const std::string& text, const eng::Vec2& at, float size, bool bold,
                             const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), const eng::Color4B& colour = kWhite,
                             float width = 0.0f);
  /// A side's flag and name at `at`: the flag first and the name after it, from `at` to the
  /// right, or (`toTheLeft`) the other way round ending at `at`.
  static void addSide(eng::Node* parent, const std::string& avatar, const std::string& name, const eng::Vec2& at,
                      bool toTheLeft, const eng::Color4B& colour);
};
