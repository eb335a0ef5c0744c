#pragma once
// The morbling that bosses throw out: worth 1 point and no kill for anyone.

#include "enemies/MorblingEnemy.h"

class MorblingEnemy1 : public MorblingEnemy {
  QEL_DECLARE_CLASS(MorblingEnemy1)

 public:
  MorblingEnemy1();

  // The morbling's, then 1 point.
  void netPostReplicate() override;
};
