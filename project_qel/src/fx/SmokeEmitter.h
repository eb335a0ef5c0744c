#pragma once
// An invisible point of a smoke trail: it flies out under gravity at its time
// scale and drops a puff every eighth of a second (the first in its first
// tick), blown backward along its path into the trail's layers. Over its life
// (normalised age n = age x timeScale from 0 to 1) the puffs' colours move from
// the start to the end colours and their size shrinks from 4 to 2 times the
// emitter's. After that it only waits for its puffs' bursts to end, then ends.

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class SmokeEmitter : public QelBase {
 public:
  // No draws. colours: start and end of layer 0, of layer 1, of layer 2.
  SmokeEmitter(V3 position, float size, const UColor colours[6], QelBase* layer0, QelBase* layer1, QelBase* layer2,
               double timeScale, double preAdvance, float speed, float angle);
  ~SmokeEmitter() override;

  void tick(double time, double delta) override;

  // The colour between start and end at the share n, channel by channel, truncated.
  static UColor lerpColour(UColor start, UColor end, double n);

  static constexpr double kInterval = 0.125;

  QelBase* layers[3] = {};
  // Seconds since the last puff; starts at the interval.
  double timer = kInterval;
  double interval = kInterval;
  V3 position;
  // The position at the last tick.
  V3 previous;
  V3 velocity;
  double timeScale = 0.0;
  float size = 0.0f;
  UColor colours[6] = {};
};
