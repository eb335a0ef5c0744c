#pragma once
// A text label's text word-wrapped into one text label per coloured run, placed
// as the label's flags place a block: centred or right-aligned line by line,
// anchored at the block's top, middle or bottom. The labels copy the given
// label's timing, fades, shadow and removal; a run in the default colour takes
// the label's colour. Once its labels have gone the block marks itself dead,
// when the label was to be removed after its fade.

#include <cstdint>

#include "object/QelBase.h"

class TextLabel;

class TextBlock : public QelBase {
 public:
  // Lays the label's text out as labels, wrapped to wrapWidth; the given label
  // is left as it was.
  TextBlock(const TextLabel& label, int32_t wrapWidth);
  ~TextBlock() override;

  // The normal tick; then, with bRemoveWhenEmpty and no label left, the dead flag.
  void tick(double time, double delta) override;

  float width = 0.0f;
  float height = 0.0f;
  bool bRemoveWhenEmpty = false;
};
