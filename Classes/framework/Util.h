// Small helpers shared by the screens.
#pragma once

namespace eng {
class Node;
}

class Util {
 public:
  /// Undoes, for one node, the stretch of the canvas to the window: with sx and sy the
  /// window's horizontal and vertical factors, if sx < sy the node's vertical scale is
  /// multiplied by sx / sy, otherwise its horizontal scale by sy / sx. Apply once per node,
  /// after its own scale is set.
  static void reScaleSprite(eng::Node* node);
  /// Fits a text (or any node) into `width` design units: shrunk evenly to it when its content
  /// is wider, at scale 1 otherwise (a reused table cell's label starts over).
  static void fitWidth(eng::Node* node, float width);
  /// The click every button and list touch makes: "sound/touch.mp3" once at volume 1.0.
  /// Returns the audio id (-1 when nothing plays).
  static int playTouchSound();
};
