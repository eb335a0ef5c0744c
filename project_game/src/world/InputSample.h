#pragma once
// One input that the player's machine sent: when, and the commanded position
// it carried. The player record keeps the recent ones to show its ship one
// round trip late, as the server has it.

#include "base/V3.h"
#include "object/QelBase.h"

class InputSample : public QelBase {
 public:
  InputSample(double sentTime, const V3& sentPosition);

  double time;
  V3 position;
};
