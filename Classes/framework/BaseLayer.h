// The visual root of a screen (and the base of every dialog): switches the menus and
// scrolling lists among its direct children on or off together, and hands a fade to them.
#pragma once

#include "engine/Layer.h"

class BaseLayer : public eng::Layer {
 public:
  /// A layer covering the canvas, anchored and placed at (0, 0); null if it cannot be made.
  static BaseLayer* create();

  /// Stores the value and passes it to every direct child; the layer's own opacity is left
  /// alone. Fade actions call this on every step, so a fade on the layer fades its children.
  void setOpacity(unsigned char opacity) override;
  unsigned char getOpacity() const override { return mOpacity; }
  /// Direct children only: scroll views get their touch back, menus are enabled.
  virtual void enableControl();
  virtual void disableControl();

 protected:
  unsigned char mOpacity = 255;
};
