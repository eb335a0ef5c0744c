/*
 * Defines the element's defaulted constructor and destructor; its jet does the rest.
 */
#include "fx/ExhaustParticle.h"

ExhaustParticle::ExhaustParticle() = default;

ExhaustParticle::~ExhaustParticle() = default;
