#pragma once
// The egg shell that the waves use: it always drops a random coin when it
// breaks.

#include "enemies/EggShell.h"

class EggShell2 : public EggShell {
  QEL_DECLARE_CLASS(EggShell2)

 public:
  // The shell, then one coin of drop kind 7 on every kill.
  EggShell2();
};
