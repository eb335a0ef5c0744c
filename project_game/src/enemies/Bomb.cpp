#include "enemies/Bomb.h"

#include "base/GameRandom.h"
#include "enemies/ObstacleRules.h"
#include "enemies/Shockwave.h"
#include "fx/EffectRules.h"
#include "fx/MeshRenderable.h"
#include "fx/ParticleGroup.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/BombRPCTable.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(Bomb, Enemy, QEL_FACTORY(Bomb));

namespace BombFile {

constexpr UColor kRingColour = 0xFFFF8000u;
constexpr int kRingRepeats = 6;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace BombFile

namespace BF = BombFile;

Bomb::Bomb() {
  points = 10;
  setSkin(ObstacleRules::requireSkin(u"bomb:0"));
}

void Bomb::tick(double time, double delta) {
  if (navigator) {
    navigator->tick(time, delta);
    position = navigator->position;
  }
  updateXform();
  if (!BF::onServer()) {
    glintTimer += delta;
    GameWorld* GC = currentGameController();
    if (glintTimer >= glintInterval) {
      glintTimer = 0.0;
      if (GC && GC->beamLayer)
        GC->beamLayer->addChild(new ParticleGroup(ParticleGroup::glints, 1, local2world(kFuseTip), 5.0f, 20.0f, 0.0f,
                                                  EffectRules::kTwoPi, 0xFFFFFFFFu, 1.0 / 2.0));
    }
  }
  tickRules(time, delta);
}

void Bomb::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doFloat16(&blastRadius);
}

void Bomb::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  GameWorld* GC = currentGameController();
  {
    ClientScope client;
    auto* player = killer ? dynamic_cast<PlayerInfo*>(killer->playerOwner.get()) : nullptr;
    if (!client.bActive && player) {
      auto* wave = new Shockwave();
      if (ReplicationRole::current) ReplicationRole::current->registerObject(wave);
      wave->construct(player, position, blastRadius, kBlastStartDamage, kBlastEndDamage, kBlastDamageTypes,
                      kBlastRate);
      wave->sendNetPostReplicate();
      wave->sendNetPostReplicateLate();
      if (GC && GC->playerBulletLayer) {
        GC->playerBulletLayer->sendAddChild(wave);
        // Killed while the layers tick by a shot, a blast or a ship, whose
        // layer's walk comes at or after the blast's: the blast comes after
        // the walk of its layer, while its clients' copies arrive before
        // their ticks and grow in them, so the server's copy takes this
        // frame's step at once. A kill in an earlier layer's walk leaves
        // the step to the blast's own layer.
        if (GC->bTickingLayers && GC->layerIndexOf(wave) <= GC->layerIndexOf(killer))
          wave->stepInThisFrame(GC->timeStep);
      } else {
        wave->release();
      }
    }
  }
  if (BF::onServer()) return;
  if (GC && GC->effectLayer)
    GC->effectLayer->addChild(new MeshRenderable(EffectRules::findQuad(u"ringC:0"), BF::kRingRepeats, position,
                                                 BF::kRingColour, blastRadius, 0.5, 1.0));
  ObstacleRules::playAt(u"explosionMissile", position, 0.0f, 0.25f);
}

void Bomb::local_construct(float newBlastRadius) {
  Enemy::local_construct();
  blastRadius = newBlastRadius;
  local_setHealth(kHealth, -1);
  rotation.z = -EffectRules::kPi / 4.0f + gameRandomFloat() * (EffectRules::kPi / 2.0f);
  updateXform();
  ObstacleRules::addHitSphere(*this, V3{}, kSphereRadius);
}

void Bomb::construct(float newBlastRadius) { RPC_Bomb_construct::call(this, newBlastRadius); }
