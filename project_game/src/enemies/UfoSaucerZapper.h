#pragma once
// The saucer that fires two energy bolts in a narrow fork straight down the
// play field, every 5 to 20 s by its attack timer; when it is destroyed a
// morbling jumps out of the dome.

#include <cstdint>

#include "enemies/UfoSaucer.h"

class UfoSaucerZapper : public UfoSaucer {
  QEL_DECLARE_CLASS(UfoSaucerZapper)

 public:
  static constexpr float kForkHalfAngle = 0.19635f;
  static constexpr float kForkStep = 0.392699f;
  static constexpr float kBoltSpeed = 150.0f;
  static constexpr float kBoltScale = 1.0f;
  static constexpr UColor kBoltColour = 0x80008000u;
  static constexpr UColor kBoltFrontColour = 0xFF80FF00u;

  // The zapper's row of the kinds' table.
  UfoSaucerZapper();
  ~UfoSaucerZapper() override;

  // The saucer's construct step, then the kind's health.
  void local_construct() override;
  // The saucer's death, then on the server the morbling passenger.
  void local_onKilled(GameObject* killer) override;
  // Type 0 only: on every side two bolts at pi/16 either side of the play
  // field's down, whatever the saucer's rotation, and the sound "zap4".
  void local_attack(V3 at, int32_t attackType) override;

  // The sender: runs the construct on every side.
  void construct();
};
