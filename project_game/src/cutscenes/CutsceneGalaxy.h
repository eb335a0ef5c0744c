#pragma once
// The galaxy backdrop: the picture "galaxy:0" at the origin and the glints
// it spawns every 0.1 to 0.5 s anywhere within one and a half screens of
// the centre. Its first pass only schedules the first glint.

#include "object/QelBase.h"

class CutsceneGalaxy : public QelBase {
 public:
  CutsceneGalaxy();
  void tick(double time, double step) override;

  double nextGlintTime = 0.0;
};
