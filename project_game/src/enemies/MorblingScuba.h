#pragma once
// The diving morbling: its own body sheet, and no eyes.

#include "enemies/MorblingEnemy.h"

class MorblingScuba : public MorblingEnemy {
  QEL_DECLARE_CLASS(MorblingScuba)

 public:
  MorblingScuba();
};
