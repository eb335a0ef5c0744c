#include "weapons/WeaponContinuous.h"

QEL_REGISTER_CLASS(WeaponContinuous, Weapon, QEL_FACTORY(WeaponContinuous));

void WeaponContinuous::startContinuousFire() { startOutlets(); }
void WeaponContinuous::stopContinuousFire() { stopOutlets(); }
void WeaponContinuous::startOutlets() {}
void WeaponContinuous::stopOutlets() {}
void WeaponContinuous::local_startFiring() { startOutlets(); }
void WeaponContinuous::local_stopFiring() { stopOutlets(); }
