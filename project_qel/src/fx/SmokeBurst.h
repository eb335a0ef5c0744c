#pragma once
// Layered smoke: puffs of the sheets "smoke" and "explosion" sorted into three
// layers, dark smoke (0) at the back, smoke (1) in the middle, fire (2) in
// front. The layers are plain objects that the burst makes as its first three
// children, so they draw in that order and before every other child. The
// burst ends once none of its own layers has a child left, and its remaining
// children go with it.
//
// Two kinds:
// - a burst of puffs in a cone (the puffs may go to layers of another burst);
// - smoke trails: emitters that fly out under gravity and drop a puff every
//   eighth of a second into this burst's layers, each with a tumbling debris
//   piece when a debris sheet is given.
// A colour of 0 (all bytes zero) switches its layer off.

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class Texture;

class SmokeBurst : public QelBase {
 public:
  // Smoke trails: count emitters. Per emitter, in draw order: f = 1 - 0.75 r^2
  // (in (0.25, 1], mostly near 1); the fan angle; speed = speed2 + (speed1 -
  // speed2) f, size = size1 + (size2 - size1) f, time scale lifeRate (0.25 +
  // 0.75 f); the emitter with the colours (start and end of layers 0, 1, 2),
  // then with a debris sheet a fading debris piece of the same angle, speed,
  // size and time scale (whose own draws follow).
  SmokeBurst(Texture* debrisSheet, int count, V3 position, float baseAngle, float spread, float speed1,
             float speed2, float size1, float size2, UColor colourAStart, UColor colourAEnd, UColor colourBStart,
             UColor colourBEnd, UColor colourCStart, UColor colourCEnd, double lifeRate, double preAdvance);
  // A burst of count puffs in the given layers (null: this burst's own). Per
  // puff, in draw order: the cone; rate = lerp(rateMin, rateMax, r); size =
  // lerp(sizeMin, sizeMax, r); then up to three puffs of that angle and speed:
  // at detail 1 or more and with colour A one more draw r5 and a dark puff of
  // "smoke" in layer 0, half again as large at most (size (1 + r5 / 2)) and
  // ending a fifth sooner (rate x 1.25); with colour B one of "smoke" in
  // layer 1; with colour C one of "explosion" in layer 2.
  SmokeBurst(int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread, float sizeMin,
             float sizeMax, UColor colourA, UColor colourB, UColor colourC, QelBase* layer0, QelBase* layer1,
             QelBase* layer2, double rateMin, double rateMax);
  ~SmokeBurst() override;

  // QelBase's tick; then the end once none of the three layers has a child.
  void tick(double time, double delta) override;

  // Its own layers: dark smoke, smoke, fire.
  QelBase* layer0 = nullptr;
  QelBase* layer1 = nullptr;
  QelBase* layer2 = nullptr;

 private:
  void makeLayers();
};
