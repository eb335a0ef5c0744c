/*
 * Keeps the Morblet's movement and look but replaces its attack with an aimed shot. local_attack
 * picks a target and a starting point outside the client scope, and aimAngle limits how far the
 * shot may turn from the drop direction. The sound is played whether or not a bolt was fired.
 */
#include "enemies/MorbletZapper.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "enemies/EnemyBolt.h"
#include "object/ClientScope.h"
#include "object/QelCore.h"
#include "rpc/MorbletZapperRPCTable.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(MorbletZapper, Morblet, QEL_FACTORY(MorbletZapper));

namespace MorbletZapperFile {

constexpr float kPi = InterpolatedValue::PI;
constexpr float kTwoPi = InterpolatedValue::TWO_PI;
constexpr float kMaxTurn = kPi / 8.0f;

QelBase* zapperResource(const char16_t* name) {
  ResourceManager* resources = qelCore ? qelCore->pResourceManager.get() : nullptr;
  return resources ? resources->find(false, name) : nullptr;
}

// Brings an angle into one turn from 0. fmod keeps the sign, so -pi/2 stays negative and needs a
// full turn added, giving 3pi/2.
float wrapTurn(float a) {
  const float r = std::fmod(a, kTwoPi);
  return r < 0.0f ? r + kTwoPi : r;
}

} // namespace MorbletZapperFile

MorbletZapper::MorbletZapper() {
  flapRate = 2.0f;
  // Replaces the group chosen by the Morblet constructor. If it is not found the pointer is null
  // and hits are silent.
  hitSounds = dynamic_cast<SoundGroup*>(MorbletZapperFile::zapperResource(u"ricochets"));
  hitPitch = -0.4f;
  minFireSeparation = 5.0;
  maxFireSeparation = 50.0;
  healthBase = 150;
  healthPerPlanet = 150;
  pointsBase = 2000;
  pointsPerPlanet = 200;
}

MorbletZapper::~MorbletZapper() = default;

float MorbletZapper::aimAngle(float down, V3 d) {
  namespace Z = MorbletZapperFile;
  const float a0 = Z::wrapTurn(down);
  const float aim = Z::wrapTurn(std::atan2(d.y, d.x));
  // The difference of two wrapped angles can exceed half a turn, so it is folded to the short way
  // round. For down at 350 degrees and a target at 10 it is -340, folded to 20; the result is 370
  // degrees, which is the same direction as 10.
  float delta = aim - a0;
  if (delta > Z::kPi) delta -= Z::kTwoPi;
  else if (delta < -Z::kPi) delta += Z::kTwoPi;
  return down + std::clamp(delta, -Z::kMaxTurn, Z::kMaxTurn);
}

void MorbletZapper::local_attack(V3 at, int32_t) {
  GameWorld* controller = currentGameController();
  {
    ClientScope client;
    // The mended read: a zapper with no player that has a ship only sounds.
    PlayerInfo* player = client.bActive ? nullptr : PlayerInfo::randomWithShip();
    if (player) {
      const V3 d = player->getShip()->position - at;
      const float down = (controller ? controller->backgroundDirection.value : InterpolatedValue::HALF_PI) +
                         MorbletZapperFile::kPi;
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      // The bolt starts 10 units towards the ship, even when its flight angle is then limited. The
      // length test avoids a division by zero when the ship is exactly at the firing point.
      const V3 start = length == 0.0f ? at : at + d * (kBoltOffset / length);
      EnemyBolt::fire(this, GameClass::BulletBolt4, start, aimAngle(down, d), kBoltSpeed, kBoltScale, kBoltColour);
    }
  }
  if (auto* sound = dynamic_cast<Sound*>(MorbletZapperFile::zapperResource(u"zap3"))) playSoundAt(sound, at, 0.0f, 0.0f);
}
