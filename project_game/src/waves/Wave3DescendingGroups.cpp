#include "waves/Wave3DescendingGroups.h"

QEL_REGISTER_CLASS(Wave3DescendingGroups, Wave, QEL_FACTORY(Wave3DescendingGroups));

Wave3DescendingGroups::Wave3DescendingGroups() {
  titleTextId = textKey(u"WAVE3DESCENDINGGROUPS");
}

void Wave3DescendingGroups::local_createWave() {}
