/*
 * Holds the one seed that the inline generator steps share; setGameRandomSeed restarts the
 * sequence.
 */
#include "base/GameRandom.h"

uint32_t gameRandomSeed = 0;

void setGameRandomSeed(uint32_t seed) { gameRandomSeed = seed; }
