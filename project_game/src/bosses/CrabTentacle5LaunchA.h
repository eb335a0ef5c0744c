#pragma once
// The launch arm of the lower pair: its three poses (root, second and third
// joint's angles), every further joint straight.

#include "bosses/CrabTentacle5Launch.h"

class CrabTentacle5LaunchA : public CrabTentacle5Launch {
  QEL_DECLARE_CLASS(CrabTentacle5LaunchA)

 public:
  // Poses 1 to 3 at the swing rate; another pose does nothing.
  void setPose(int32_t pose) override;
};
