#pragma once
// The zapper that bosses release during their attacks: it does not count as
// an enemy and is worth 1 point.

#include "enemies/MorbletZapper.h"

class MorbletZapper1 : public MorbletZapper {
  QEL_DECLARE_CLASS(MorbletZapper1)

 public:
  // The zapper's settings, not counting as an enemy.
  MorbletZapper1();
  ~MorbletZapper1() override;

  // The Morblet's, then the 1 point.
  void netPostReplicate() override;
};
