#include "waves/Wave5Saucers4Vendors.h"

QEL_REGISTER_CLASS(Wave5Saucers4Vendors, Wave, QEL_FACTORY(Wave5Saucers4Vendors));

Wave5Saucers4Vendors::Wave5Saucers4Vendors() {
  titleTextId = textKey(u"WAVE5SAUCERS4VENDORS");
}

void Wave5Saucers4Vendors::local_createWave() {}
