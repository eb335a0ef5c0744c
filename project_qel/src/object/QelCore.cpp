/*
 * Points qelCore at the newest engine object, until that one dies.
 */
#include "object/QelCore.h"

QelCore* qelCore = nullptr;

QelCore::QelCore() { qelCore = this; }

QelCore::~QelCore() {
  if (qelCore == this) qelCore = nullptr;
}
