#include "waves/WaveHighwayFromZK4.h"

QEL_REGISTER_CLASS(WaveHighwayFromZK4, Wave, QEL_FACTORY(WaveHighwayFromZK4));

WaveHighwayFromZK4::WaveHighwayFromZK4() {
  titleTextId = textKey(u"WAVEHIGHWAYFROMZK4");
}

void WaveHighwayFromZK4::local_createWave() {}
