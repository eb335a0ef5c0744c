#pragma once
// The jellyfish that the jellyfish boss lets go: worth 1 point and no kill.

#include "enemies/Jellyfish.h"

class Jellyfish1 : public Jellyfish {
  QEL_DECLARE_CLASS(Jellyfish1)

 public:
  Jellyfish1();
};
