#include "waves/WavePilotIntroduction.h"

QEL_REGISTER_CLASS(WavePilotIntroduction, Wave, QEL_FACTORY(WavePilotIntroduction));

WavePilotIntroduction::WavePilotIntroduction() {
  titleTextId = textKey(u"WAVEPILOTINTRODUCTION");
}

void WavePilotIntroduction::local_createWave() {}
