/*
 * Turns off the zapper's timed attack by zeroing minFireSeparation at construction.
 */
#include "enemies/UfoSaucerZapper1.h"

QEL_REGISTER_CLASS(UfoSaucerZapper1, UfoSaucerZapper, QEL_FACTORY(UfoSaucerZapper1));

UfoSaucerZapper1::UfoSaucerZapper1() { minFireSeparation = 0.0; }

UfoSaucerZapper1::~UfoSaucerZapper1() = default;
