#pragma once
// The corn cob that the coop boss throws: worth 1 point, no enemy for the
// statistics, and its popcorn is the 1-point kind without food.

#include "enemies/CornEnemy2.h"

class CornEnemy3 : public CornEnemy2 {
  QEL_DECLARE_CLASS(CornEnemy3)

 public:
  CornEnemy3();
  const GameClass::Id& popcornKind() const override;
};
