/*
 * Supplies WalkingBossBody with one constant table of skins, hit spheres, sounds and colours, and
 * adds no behaviour of its own.
 */
#include "bosses/BossSpecialNeeds.h"

QEL_REGISTER_CLASS(BossSpecialNeeds, Enemy, QEL_FACTORY(BossSpecialNeeds));

// Designated initialisers must stand in the order in which Look declares its fields. sphereCount
// is written by hand, so it has to be changed together with the rows of spheres, four here.
const WalkingBossBody::Look BossSpecialNeeds::kLook = {
    .bodySkin = u"specialNeedsBody:0",
    .bellySkin = u"specialNeedsBody:1",
    .limbSheet = u"specialNeedsLimbs",
    .headSheet = u"specialNeedsHead",
    .resistanceMask = 8,
    .weaknessMask = 128,
    .bOrientByHeading = false,
    .bQuarterTurned = true,
    .sphereCount = 4,
    .spheres = {{V3(0.0f, -32.0f, 0.0f), 56.0f},
                {V3(64.0f, 0.0f, 0.0f), 32.0f},
                {V3(-64.0f, 0.0f, 0.0f), 32.0f},
                {V3(0.0f, 70.0f, 0.0f), 32.0f}},
    .bMirroredStride = true,
    .bFootsteps = false,
    .pluckPitchLow = -0.5f,
    .pluckPitchHigh = -0.25f,
    .bOneSmokeBurst = false,
    .smokeColours = {0x80404040u, 0x80404040u, 0xFFFFFFFFu, 0x80FFFFFFu},
    .ringSkin = u"ringC:0",
    .ringRepeats = 6,
    .ringColour = 0xFFFF8080u,
    .flareColours = {0xFFFF0000u, 0xFFFFFFFFu},
    .dieSound = u"specialNeedsDie",
    .dieSoundPitch = 0.0f,
};

BossSpecialNeeds::BossSpecialNeeds() : WalkingBossBody(kLook) {}
