#include "weapons/WeaponTypeInfo.h"

#include "base/ErrorManager.h"

namespace {

using W = WeaponTypeInfo;
constexpr W::Fire NONE = W::FIRE_NONE, SOUND = W::FIRE_SOUND, VOLLEY = W::FIRE_VOLLEY;

// clang-format off
constexpr WeaponTypeInfo kTypes[] = {
  // class                  auto    tap     heat    count  fire    sound                    p0     dp     lv     spread shake        fx     curve  A0     dA     H0     dH     tap    step         swarm
  {"WeaponIonBlaster",      0.25,  0.15,   0.125f, false, VOLLEY, u"defaultWeaponSound",   -0.25f, 0.5f, 10.0f, 0.0f, -16.0f, 4.0f, false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponNeutronGun",      0.35,  0.15,   0.15f,  false, VOLLEY, u"greenWeaponSound",     -0.25f, 0.5f, 10.0f, 0.0f, -16.0f, 4.0f, false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponLaserCannon",     0.35,  0.15,   0.175f, false, SOUND,  u"laserWeaponSound",     -0.25f, 0.5f, 10.0f, 0.0f, 0.0f, 0.0f,   false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponVulcanChaingun",  0.095, 0.15,   0.05f,  true,  VOLLEY, u"gatlingSound",          0.0f,  0.5f, 5.0f,  0.0f, -8.0f, 4.0f,  true,  false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponLightningFryer",  0.17,  0.15,   0.085f, false, NONE,   nullptr,                  0.0f,  0.0f, 10.0f, 0.0f, 0.0f, 0.0f,   false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponPlasmaRifle",     0.2,   0.15,   0.13f,  false, NONE,   nullptr,                  0.0f,  0.0f, 10.0f, 0.0f, 0.0f, 0.0f,   false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponUtensilPoker",    0.3,   0.15,   0.125f, true,  VOLLEY, u"forkWeaponSound",      -0.25f, 0.5f, 10.0f, 0.0f, -16.0f, 4.0f, false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponBoronRailgun",    1.0,   0.15,   0.0f,   true,  VOLLEY, u"machinegunSound",      -0.25f, 0.5f, 10.0f, 0.0f, -8.0f, 4.0f,  true,  true,  0.145f, 0.05f, 0.07f, 0.02f,   false, 0, 0,        false},
  {"WeaponPhotonSwarm",     1.0,   0.15,   0.0f,   false, VOLLEY, u"swarmWeaponSound",     -0.25f, 0.5f, 10.0f, 0.05f, -16.0f, 4.0f, false, true, 0.25f, 0.201f, 0.1f, 0.07f,   false, 0, 0,        true},
  {"WeaponPositronStream",  0.1,   0.15,   0.055f, false, NONE,   nullptr,                  0.0f,  0.0f, 10.0f, 0.0f, 0.0f, 0.0f,   false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponHypergun",        1.0,   0.15,   0.0f,   true,  VOLLEY, u"hypergunWeaponSound",  -0.25f, 0.5f, 10.0f, 0.0f, -8.0f, 4.0f,  true,  true,  0.195f, 0.05f, 0.095f, 0.02f,  false, 0.095, 0.06f, false},
  {"WeaponRiddler",         0.095, 0.0475, 0.04f,  false, SOUND,  u"uziWeaponSound",       -0.5f,  0.5f, 10.0f, 0.0f, 0.0f, 0.0f,   false, false, 0, 0, 0, 0,                   false, 0, 0,        false},
  {"WeaponCornShotgun",     1.0,   0.15,   0.0f,   true,  VOLLEY, u"cornWeaponSound",      -0.5f,  0.75f, 10.0f, 0.0f, -32.0f, 1.0f, true,  true,  1.0f, 0.7f, 0.4f, 0.275f,     true,  0, 0,        false},
};
// clang-format on
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == 13);

}  // namespace

const WeaponTypeInfo& WeaponTypeInfo::of(int32_t type) {
  QEL_ASSERT(type >= 0 && type < 13);
  return kTypes[type];
}
