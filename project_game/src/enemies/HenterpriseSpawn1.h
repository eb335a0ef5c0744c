#pragma once
// The craft as the Henterprise launches it in its attack: worth 1 point and
// no enemy kill.

#include "enemies/HenterpriseSpawn.h"

class HenterpriseSpawn1 : public HenterpriseSpawn {
  QEL_DECLARE_CLASS(HenterpriseSpawn1)

 public:
  HenterpriseSpawn1();
  ~HenterpriseSpawn1() override;
};
