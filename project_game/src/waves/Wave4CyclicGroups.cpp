#include "waves/Wave4CyclicGroups.h"

QEL_REGISTER_CLASS(Wave4CyclicGroups, Wave, QEL_FACTORY(Wave4CyclicGroups));

Wave4CyclicGroups::Wave4CyclicGroups() {
  titleTextId = textKey(u"WAVE4CYCLICGROUPS");
}

void Wave4CyclicGroups::local_createWave() {}
