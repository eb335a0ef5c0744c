#pragma once
// The wave titled "Flower Power": three unseen flower anchors drift about
// the upper half of the play field, each with a Morblet at its centre and a
// ring of sixteen morblings circling it along one shared six-petalled loop
// that turns once every 16 s. Each flower has four rings and four Morblets,
// one of each in play at a time: the next comes from the flower's spawn
// point above the top edge once the last is shot. Nothing leaves by itself.

#include <cstdint>

#include "world/Wave.h"

class WaveFlowers : public Wave {
  QEL_DECLARE_CLASS(WaveFlowers)

 public:
  static constexpr int32_t FLOWERS = 3;
  static constexpr int32_t RINGS = 4;
  static constexpr int32_t RING_MEMBERS = 16;
  static constexpr int32_t PETAL_VERTICES = 12;

  WaveFlowers();
  void local_createWave() override;
};
