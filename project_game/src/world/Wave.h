#pragma once
// The object of the wave being played: so far whether it is a boss wave.

#include "object/QelBase.h"

class Wave : public QelBase {
  QEL_DECLARE_CLASS(Wave)

 public:
  bool bBossWave = false;
};
