#pragma once
// The zapper whose attack timer is off: it attacks only when a wave's attack
// command tells it to.

#include "enemies/UfoSaucerZapper.h"

class UfoSaucerZapper1 : public UfoSaucerZapper {
  QEL_DECLARE_CLASS(UfoSaucerZapper1)

 public:
  // The zapper's settings without the attack timer.
  UfoSaucerZapper1();
  ~UfoSaucerZapper1() override;
};
