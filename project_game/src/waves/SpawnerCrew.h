#pragma once
// The pieces the spawner pods' waves share: the egg layer in its pilot's
// dress, the egg that holds one and lets it wander once shot open, and a
// member handed to its pod with its drawn rotation held at 0. Each runs
// inside a wave's build, on every side at once (waves/WaveSpawn.h).
//
//   EggShell2* egg = SpawnerCrew::makeShell();
//   auto* layer = WaveSpawn::make<MorbletEggLayer>();
//   SpawnerCrew::holdInShell(*egg, *layer, frame);
//   SpawnerCrew::intoPod(*pod, *egg);

#include <cstdint>

class EggShell2;
class Enemy;
class Morblet;
class SpawnerPod;

class SpawnerCrew {
 public:
  // Body style 1 (the pilot's body) with the frame, the helmet face, looking
  // toward the local player's ship.
  static void dressPilot(Morblet& layer, int32_t frame);
  // An egg shell of scale 0.8 that drops no coin, made and post-replicated.
  static EggShell2* makeShell();
  // The layer dressed as a pilot, turned along its way, looping its curve
  // from random point to random point of -0.8 .. 0.8 W by -0.5 .. 0.8 H, and
  // held by the shell, harmless until the shell breaks.
  static void holdInShell(EggShell2& shell, Morblet& layer, int32_t frame);
  // The member into the pod's reserve, then its rotation held at 0.
  static void intoPod(SpawnerPod& pod, Enemy& member);
};
