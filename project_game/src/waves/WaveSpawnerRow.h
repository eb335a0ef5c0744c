#pragma once
// The wave titled "The Magic Flute": six spawner pods come down in a row
// just inside the top edge, each starting at a drawn time, and let out 16
// enemies each in groups of four of a kind (morblings, morblets, egg layers,
// eggs holding an egg layer) that fall straight through the field and are
// removed below it; an egg shot open frees its layer to wander.

#include "world/Wave.h"

class WaveSpawnerRow : public Wave {
  QEL_DECLARE_CLASS(WaveSpawnerRow)

 public:
  WaveSpawnerRow();
  void local_createWave() override;
};
