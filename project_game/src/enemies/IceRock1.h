#pragma once
// The ice rock that the ice boss throws: worth 1 point, no enemy kill, no
// coin, and its pieces are rocks of its own kind.

#include "enemies/IceRock.h"

class IceRock1 : public IceRock {
  QEL_DECLARE_CLASS(IceRock1)

 public:
  IceRock1();

  // IceRock's, then the points are 1.
  void netPostReplicate() override;
  IceRock* newPiece() override;
};
