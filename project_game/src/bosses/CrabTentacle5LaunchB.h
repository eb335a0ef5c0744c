#pragma once
// The launch arm of the upper pair: its three poses (root, second and third
// joint's angles), every further joint straight.

#include "bosses/CrabTentacle5Launch.h"

class CrabTentacle5LaunchB : public CrabTentacle5Launch {
  QEL_DECLARE_CLASS(CrabTentacle5LaunchB)

 public:
  // Poses 1 to 3 at the swing rate; another pose does nothing.
  void setPose(int32_t pose) override;
};
