#pragma once
// The arrival at Earth: the sun behind a dark corona among a hundred villain
// ships, the ship flies in while the camera pans along, and from 22.1 s a
// swarm of creature puppets rises from Earth and grows towards the ship as
// their plucks swell, until the screen and the music fade.

#include "cutscenes/Cutscene.h"

class PictureItem;

class CutscenePlanetEarthArrive : public Cutscene {
 public:
  static constexpr double SWARM_START = 22.1;
  static constexpr double SWARM_END = 37.1;

  CutscenePlanetEarthArrive();

  PictureItem* darkCorona = nullptr;
  QelBase* puppetGroup = nullptr;
  double spawnTimer = 0.0;
  double spawnInterval = 0.1;

 protected:
  void script(double t, double dt) override;

 private:
  // One puppet near Earth with its pluck at that volume; its draws in order.
  void spawnPuppet(float volume);
};
