// Where things are on the pitch, in canvas units (the 1200 x 720 design canvas, origin bottom
// left): the discs of each side, the goal lines, the kick-off spot, where strays are put back,
// the boards, and the areas in front of the goals that the referee's rules look at. The live
// match and the computer's trials read the same numbers.
#pragma once

/// One axis of an area of the pitch, with whether each end belongs to it: the rules' areas mix
/// closed and open ends, and a ball exactly on an edge must fall the way the rule says.
struct PitchSpan {
  float low, high;
  bool lowIn, highIn;
  static constexpr PitchSpan open(float from, float to) { return {from, to, false, false}; }
  static constexpr PitchSpan closedOpen(float from, float to) { return {from, to, true, false}; }
  static constexpr PitchSpan openClosed(float from, float to) { return {from, to, false, true}; }
  static constexpr PitchSpan closed(float from, float to) { return {from, to, true, true}; }
  constexpr bool holds(float v) const { return (lowIn ? v >= low : v > low) && (highIn ? v <= high : v < high); }
};

/// A rectangle of the canvas.
struct PitchArea {
  PitchSpan x, y;
  constexpr bool holds(float px, float py) const { return x.holds(px) && y.holds(py); }
};

class MatchPitch {
 public:
  // --- the discs -----------------------------------------------------------------------------
  static constexpr int kDiscsPerSide = 5;
  /// Side 1 owns discs 0..4 (the left half), side 2 discs 5..9 (the right half).
  static constexpr int kDiscCount = 2 * kDiscsPerSide;
  static constexpr bool isSide1Disc(int disc) { return disc < kDiscsPerSide; }
  /// The disc's place in its side's line-up (0..4).
  static constexpr int slotOfDisc(int disc) { return isSide1Disc(disc) ? disc : disc - kDiscsPerSide; }

  // --- lines and spots -----------------------------------------------------------------------
  static constexpr float kWidth = 1200.0f;
  static constexpr float kGoalLineLeft = 130.0f;
  /// The goals stand symmetrically: the right goal line is as far from the right edge.
  static constexpr float kGoalLineRight = kWidth - kGoalLineLeft;
  static constexpr float kGoalY = 330.0f;  ///< the goals' bodies
  /// The right goal's picture is drawn 5 units higher until the first world step puts it on its body.
  static constexpr float kGoalRightPictureY = 335.0f;
  static constexpr float kKickOffX = 600.0f, kKickOffY = 320.0f;  ///< the ball's spot; the stadium's bodies too

  /// A slow ball resting this high or higher (this low or lower) against a side board is nudged
  /// back onto the pitch.
  static constexpr float kTopBoardY = 585.0f;
  static constexpr float kBottomBoardY = 50.0f;

  /// A disc left past a goal line after a move is put back at one of these x, at a whole-number
  /// height from kPutBackLowY to kPutBackLowY + kPutBackHeights - 1 (see PutBackSpot).
  static constexpr float kPutBackLeftX = 270.0f;
  static constexpr float kPutBackRightX = 900.0f;
  static constexpr long kPutBackLowY = 200;
  static constexpr long kPutBackHeights = 300;

  // --- the boards (the shape file's stadium and goals, drawn from the same numbers) -----------
  /// The field inside the side boards and the end boards' faces on the goal lines.
  static constexpr PitchArea kField{PitchSpan::closed(kGoalLineLeft, kGoalLineRight), PitchSpan::closed(30, 610)};
  /// The insides of the two goal frames, between the posts and 64 deep behind each line.
  static constexpr PitchArea kGoalLeftInside{PitchSpan::closed(kGoalLineLeft - 64, kGoalLineLeft),
                                             PitchSpan::closed(230, 430)};
  static constexpr PitchArea kGoalRightInside{PitchSpan::closed(kGoalLineRight, kGoalLineRight + 64),
                                              PitchSpan::closed(230, 430)};
  /// The legs of the triangular fillets in the field's four corners.
  static constexpr float kCornerFillet = 32.0f;
  /// Whether a body's centre at (x, y) lies where the boards keep the bodies: the field or a
  /// goal. Anything else is in or beyond a board, where no shot can reach it.
  static constexpr bool insideBoards(float x, float y) {
    return kField.holds(x, y) || kGoalLeftInside.holds(x, y) || kGoalRightInside.holds(x, y);
  }

  // --- areas in front of the goals -----------------------------------------------------------
  /// Where a slow ball is stopped (110 <= x < 250 or 950 < x < 1090, 170 < y < 460).
  static constexpr PitchArea kSlowBallFrontLeft{PitchSpan::closedOpen(110, 250), PitchSpan::open(170, 460)};
  static constexpr PitchArea kSlowBallFrontRight{PitchSpan::open(950, 1090), PitchSpan::open(170, 460)};
  /// Where a fast ball hit calls the danger sound (125 <= x < 220 or 980 < x <= 1075, 190 <= y < 445).
  static constexpr PitchArea kDangerFrontLeft{PitchSpan::closedOpen(125, 220), PitchSpan::closedOpen(190, 445)};
  static constexpr PitchArea kDangerFrontRight{PitchSpan::openClosed(980, 1075), PitchSpan::closedOpen(190, 445)};
};
