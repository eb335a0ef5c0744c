/*
 * Does the work that the missile and the mine share, on the GameObject handed in and without state
 * of its own. place runs at construction and explode at the end, both reaching the world through
 * currentGameController; with no world the count is skipped and the explosion does nothing.
 */
#include "weapons/SuperExplosion.h"

#include "audio/Sound.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/MeshRenderable.h"
#include "fx/SmokeBurst.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"
#include "world/PlayerInfo.h"

bool SuperExplosion::place(GameObject& object, QelBase* owner, V3 at) {
  auto* player = dynamic_cast<PlayerInfo*>(owner);
  // A null owner is accepted here and passed on as none.
  if (owner && !player) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a special missile for no player record");
    return false;
  }
  object.setPlayerOwner(player);
  object.local_setPosition(at);
  // Counted after the owner check, so a rejected call leaves the wave's statistics unchanged.
  if (GameWorld* gc = currentGameController()) ++gc->waveStats.missilesUsed;
  return true;
}

void SuperExplosion::explode(GameObject& source, bool bMissile) {
  GameWorld* gc = currentGameController();
  if (!gc) return;
  const V3 at = source.position;
  if (gc->enemyBulletLayer) gc->enemyBulletLayer->sendReleaseChildren();
  gc->damageAllEnemies(&source, kDamage, 0, at);
  ServerScope server;
  // Shots and damage are handled by now; what follows is for show, so the server stops here.
  if (server.bActive) return;
  if (EffectHooks::detail() >= 1 && gc->effectLayer) {
    auto* ring = static_cast<Quad*>(qelCore->pResourceManager->find(true, u"ringB:0"));
    const UColor colour = bMissile ? 0xFFFF8000u : 0xFF00C0FFu;
    gc->effectLayer->addChild(new MeshRenderable(ring, 6, at, colour, 800.0f, 0.25, 1.25));
  }
  if (bMissile && gc->effectLayer) {
    const int count = EffectHooks::detail() == 0 ? 10 : 40;
    gc->effectLayer->addChild(new SmokeBurst(count, at, 50.0f, 500.0f, 0.0f, EffectRules::kTwoPi, 3.0f, 9.0f,
                                             0x80800000u, 0xFFFF0000u, 0x80FFFF00u, nullptr, nullptr, nullptr, 1.0,
                                             1.5));
  }
  gc->shakeScreen(0.15f, 0.75f);
  playSound(u"explosionMissile", at, 0.0f, 0.25f);
}

void SuperExplosion::playSound(const UString& name, V3 at, float pitchLow, float pitchHigh) {
  if (!qelCore || !qelCore->pResourceManager) return;
  // An object of that name that is no Sound casts to null and stays silent, just like a missing
  // one.
  if (auto* sound = dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name)))
    GameObject::playSoundAt(sound, at, pitchLow, pitchHigh);
}
