/*
 * Describes the walking body in one constant table, which the constructor hands to
 * WalkingBossBody; no behaviour is added here.
 */
#include "bosses/BossSpecialForces.h"

QEL_REGISTER_CLASS(BossSpecialForces, Enemy, QEL_FACTORY(BossSpecialForces));

// Designated initialisers must keep the order in which Look declares its fields. The three spheres
// overlap and together reach from -96 to 96 across.
const WalkingBossBody::Look BossSpecialForces::kLook = {
    .bodySkin = u"specialForcesBody:0",
    .bellySkin = nullptr,
    .limbSheet = u"specialForcesLimbs",
    .headSheet = u"specialForcesHead",
    .resistanceMask = 16,
    .weaknessMask = 4,
    .bOrientByHeading = true,
    .bQuarterTurned = false,
    .sphereCount = 3,
    .spheres = {{V3(0.0f, -32.0f, 0.0f), 56.0f}, {V3(64.0f, 0.0f, 0.0f), 32.0f}, {V3(-64.0f, 0.0f, 0.0f), 32.0f}},
    .bMirroredStride = false,
    .bFootsteps = true,
    .pluckPitchLow = -0.25f,
    .pluckPitchHigh = -0.1f,
    .bOneSmokeBurst = true,
    .smokeColours = {0x80008000u, 0x80008000u, 0xFF00FF00u, 0xFF00FF00u},
    .ringSkin = u"ringD:0",
    .ringRepeats = 3,
    .ringColour = 0xFF80FF00u,
    .flareColours = {0xFF008000u, 0xFF80FF00u},
    .dieSound = u"morblingBossDie",
    .dieSoundPitch = -0.5f,
};

BossSpecialForces::BossSpecialForces() : WalkingBossBody(kLook) {}
