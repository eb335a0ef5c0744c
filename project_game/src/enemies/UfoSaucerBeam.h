#pragma once
// The saucer that fires a long tapered beam straight down, announced by a
// warning beam: attack type -1 shows the warning where the game is shown,
// type 0 fires the beam on every side. It has no attack timer: waves tell it
// when to attack.

#include <cstdint>

#include "enemies/UfoSaucer.h"

class ArcEffect;

class UfoSaucerBeam : public UfoSaucer {
  QEL_DECLARE_CLASS(UfoSaucerBeam)

 public:
  static constexpr int32_t kWarning = -1;
  static constexpr int32_t kBeam = 0;
  static constexpr UColor kWarningColour = 0xFF0080FFu;
  static constexpr float kWarningScroll = -0.25f;
  static constexpr double kWarningLife = 1.0;
  static constexpr float kBeamSpread = 0.19635f;
  static constexpr double kBeamRate = 2.0;
  static constexpr double kBeamFade = 0.25;

  // The beam kind's row of the kinds' table.
  UfoSaucerBeam();
  ~UfoSaucerBeam() override;

  // The saucer's construct step, then the kind's health.
  void local_construct() override;
  // -1: off the server a warning beam down from the point, as long as the
  // logical screen is high in pixels, living 1 s and ending with the saucer,
  // behind everything; 0: a tapered beam straight down on every side; any
  // other type nothing.
  void local_attack(V3 at, int32_t attackType) override;

  // The sender: runs the construct on every side.
  void construct();

  // The warning beam of a saucer at a point, for a camera distance: straight
  // down, as long as the logical screen is high in pixels, scrolling, living
  // 1 s and ending with the saucer; none without the skin "warningBeam:0".
  static ArcEffect* makeWarning(QelBase* saucer, V3 at, float cameraDistance);
};
