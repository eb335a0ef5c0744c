/*
 * Gives a particle its skin; SpaceshipExhaust drives its motion, fade and rebirth.
 */
#include "ship/SpaceshipExhaustParticle.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"

SpaceshipExhaustParticle::SpaceshipExhaustParticle() {
  bDecoration = true;
  setSkin(static_cast<Skin*>(qel->pResourceManager->find(true, u"particleExhaust:0")));
}

SpaceshipExhaustParticle::~SpaceshipExhaustParticle() = default;
