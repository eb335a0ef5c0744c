#pragma once
// The crab boss in parts, each sheet in its own colour with a dark outline
// round every piece: the shell (skin 0) with its serrated rim and eyes on
// stalks, the four shell panels intact (skins 1 to 4) and broken (5 to 8),
// each a plate filling its skin; the arm joint, a tapered limb from the knob
// it turns about to the knob the next joint hangs on (skin 1 the mirror image
// top to bottom); and the claw, a palm behind its pivot and two jaws open
// round the ball it holds. The places follow the skin rows' origins.

#include "SpriteKind.h"

class SkinShader;

class CrabPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};
