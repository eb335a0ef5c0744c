#pragma once
// The Henterprise's back plate: a plain picture drawn in the warning layer,
// beneath the shots and the enemies, that the boss keeps exactly behind its
// front.

#include "gfx/Renderable.h"

class HenterpriseBack : public Renderable {
  QEL_DECLARE_CLASS(HenterpriseBack)

 public:
  // The first skin of "bossHenterpriseBack" at scale (2, 2), far below the
  // play field until the boss places it.
  HenterpriseBack();
};
