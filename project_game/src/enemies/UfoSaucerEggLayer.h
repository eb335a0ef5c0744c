#pragma once
// The saucer that lays eggs at a player's ship, every 5 to 20 s by its
// attack timer, with an egg drawn over its body; when it is destroyed a
// Morblet jumps out of the dome.

#include <cstdint>

#include "enemies/UfoSaucer.h"
#include "gfx/Renderable.h"

class UfoSaucerEggLayer : public UfoSaucer {
  QEL_DECLARE_CLASS(UfoSaucerEggLayer)

 public:
  static constexpr float kEggSpeed = 150.0f;
  static constexpr float kEggSpread = 30.0f;
  static constexpr int32_t kPassengerFrames = 48;

  // The egg layer's row of the kinds' table; the egg sprite "ufoPilot:6".
  UfoSaucerEggLayer();
  ~UfoSaucerEggLayer() override;

  // The saucer's tick, then off the server the egg sprite follows.
  void tick(double time, double delta) override;
  // The saucer, then the egg sprite over it.
  void render() override;
  // The saucer's construct step, then the kind's health.
  void local_construct() override;
  // The saucer's death, then on the server the Morblet passenger in its first
  // body style at a random frame, looking at the local player.
  void local_onKilled(GameObject* killer) override;
  // Any type: on the server one egg at a random player's ship from up to 30
  // units either side of the line of fire (none while no player has a ship);
  // on every side the sound "eggDrop".
  void local_attack(V3 at, int32_t attackType) override;

  // The sender: runs the construct on every side.
  void construct();

  Renderable eggSprite;
};
