/*
 * Adds a looping picture, a halo and a profile reward to the falling pick-up. createSpawned
 * registers the key before spawn sends the call that local_spawn answers with a random launch. Off
 * the server, tick advances the frame phase and the halo, while render places the halo on the key
 * just before drawing it. local_collect settles whether this machine's profile gains the key
 * before it reports the count as a bonus.
 */
#include "pickups/CollectibleKey.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "net/NetRole.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/CollectibleKeyRPCTable.h"
#include "world/CurrentProfile.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "world/Stats.h"

QEL_REGISTER_CLASS(CollectibleKey, CollectibleGravityBounce, QEL_FACTORY(CollectibleKey));

namespace {

constexpr int32_t kGameTwoPlayers = 1;
constexpr int32_t kGamePlayback = 4;

// Whether the record is the player of this machine's profile: its ship is
// steered here, and of two players on one machine the first.
bool isThisMachinesPlayer(const PlayerInfo& p, int32_t game) {
  if (!THEROLE || THEROLE->hostUID != p.hostUID) return false;
  // Two players on one machine share its host id, so both pass the test above; taking just player
  // 0 keeps the shared profile from gaining through the second.
  return game != kGameTwoPlayers || p.playerID == 0;
}

}  // namespace

CollectibleKey::CollectibleKey()
    : keySheet(EffectRules::findSheet(u"key")),
      animPhase(gameRandomFloat()),
      halo(EffectRules::findSkin(u"godcorona2:0"), 0.0f, 4.0) {
  halo.color = 0xFFFFFFA0u;
  halo.scale = V3(0.4f, 0.4f, halo.scale.z);
  points = kPoints;
  if (keySheet && !keySheet->skins.empty()) setSkin(keySheet->skins[0]);
}

void CollectibleKey::spawn(V3 point) { RPC_CollectibleKey_spawn::call(this, point); }

void CollectibleKey::local_spawn(V3 point) {
  velocity = randomLaunch();
  position = point;
  updateXform();
  if (Stats* stats = sessionStats()) ++stats->keysSpawned;
}

QelBase* CollectibleKey::createSpawned(V3 point) {
  auto* key = new CollectibleKey();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(key);
  key->spawn(point);
  return key;
}

int32_t CollectibleKey::frameAt(float phase, int32_t frames) {
  if (frames <= 0) return 0;
  const int32_t i = int32_t(float(frames) * phase);
  // The last frame caps the result: with 8 frames, phase 0.5 gives 4 and phase 1.0 would give 8
  // but yields 7. Zero frames also give 0, so callers must check for an empty sheet before
  // indexing.
  return i < frames - 1 ? (i < 0 ? 0 : i) : frames - 1;
}

void CollectibleKey::tick(double time, double delta) {
  CollectibleGravityBounce::tick(time, delta);
  ServerScope server;
  if (server.bActive) return;
  halo.tick(time, delta);
  animPhase += float(delta);
  animPhase = std::fmod(animPhase, 1.0f);
  // fmod keeps a negative sign, so a phase of -0.25 is moved to 0.75.
  if (animPhase < 0.0f) animPhase += 1.0f;
  if (keySheet && !keySheet->skins.empty())
    setSkin(keySheet->skins[size_t(frameAt(animPhase, int32_t(keySheet->skins.size())))]);
}

void CollectibleKey::render() {
  halo.position = position;
  halo.updateXform();
  halo.render();
  CollectibleGravityBounce::render();
}

void CollectibleKey::local_collect(HitSphere* sphere) {
  Collectible::local_collect(sphere);
  PlayerInfo* p = collectorOf(sphere);
  // Without a collector the base class's part has run, but no key, bonus, sound or statistic
  // follows.
  if (!p) return;
  bool bServer = false;
  {
    ServerScope server;
    bServer = server.bActive;
  }
  // A recording replays keys that were won before: the viewer gains none.
  const int32_t game = THEROLE ? THEROLE->gameType : 0;
  if (!bServer && game != kGamePlayback && !p->bOutOfLives && isThisMachinesPlayer(*p, game))
    ++CurrentProfile::get().keys.value;
  // This must follow the increment, because it reads the new count: a profile with 4 keys reports
  // 5. A machine that gained none reports its own unchanged count.
  p->giveBonus(PlayerInfo::BONUS_KEY, CurrentProfile::get().keys.value);
  if (!bServer)
    if (auto* sound = dynamic_cast<Sound*>(soundResource(u"keyCollect"))) playSound(sound, 1.0f);
  if (Stats* stats = sessionStats()) ++stats->keysCollected;
}
