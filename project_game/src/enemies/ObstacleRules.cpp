/*
 * Static steps that hold no state: the caller passes in the obstacle, its link and its bent skin.
 * A construction takes its health and link from here, serializeLink carries the link in the
 * replicated state, and a tick can follow the navigator and test for a lost link. Sparks, smoke,
 * debris and sounds stop early under an active ServerScope, while the other steps run on whichever
 * side calls them. A sound that cannot be found is skipped, but the require functions treat a
 * missing sheet or skin as fatal.
 */
#include "enemies/ObstacleRules.h"

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "base/ErrorManager.h"
#include "engine/ResourceManager.h"
#include "enemies/Enemy.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/Quad.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/TargetLink.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/Wave.h"

namespace ObstacleRulesLocal {

constexpr float kHalfPi = EffectRules::kPi / 2.0f;
constexpr float kImpactPitchSpan = 0.1f;
constexpr int32_t kHealthPerPlanet = 100;
constexpr int32_t kFineKnots = 8;
constexpr int32_t kCoarseKnots = 4;
constexpr int kCentred = 5;
// Debris type 7: each piece a nut, a screw or a panel.
constexpr int kMixedDebris = 7;

// Gives null while there is no core or resource manager; the callers' dynamic_cast passes that
// null on to their own checks.
QelBase* findResource(const UString& name) {
  ResourceManager* resources = qelCore ? qelCore->pResourceManager.get() : nullptr;
  return resources ? resources->find(false, name) : nullptr;
}

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace ObstacleRulesLocal

using namespace ObstacleRulesLocal;

int32_t ObstacleRules::maxHealthFor(int32_t baseHealth, float healthFactor) {
  const GameWorld* GC = currentGameController();
  const int32_t planet = GC ? GC->planet : 0;
  // Base 200 on planet 3 with factor 1.5 gives (200 + 300) x 1.5 = 750; the cast cuts a fraction
  // towards zero.
  return int32_t(float(baseHealth + kHealthPerPlanet * planet) * healthFactor);
}

bool ObstacleRules::constructLinked(Enemy& obstacle, TargetLink& link, QelBase* linked, float newScale) {
  // The qualified name skips virtual dispatch: an override that calls this helper would otherwise
  // end up calling itself.
  obstacle.Enemy::local_construct();
  link.set(linked);
  obstacle.setScaleXY(newScale);
  return link.get() != nullptr;
}

void ObstacleRules::serializeLink(Packet& packet, TargetLink& link, bool& bLinked, float& arcAngle,
                                  float& angleOffset) {
  QelBase* linked = link.get();
  // The same calls write and read, so their order is the packet's format. The pointer travels
  // through a local, and the link changes only on reading, once the whole tail has come through
  // without an error.
  packet.doPointer2(&linked);
  packet.doBoolean(&bLinked);
  packet.doFloat16(&arcAngle);
  packet.doFloat16(&angleOffset);
  if (!packet.isWriting() && !packet.hasError()) link.set(linked);
}

bool ObstacleRules::lostLink(const Enemy& obstacle, bool bLinked, const TargetLink& link) {
  ClientScope client;
  // Asks for "not a client" rather than for an active ServerScope, so a side with neither scope
  // active would count too. bLinked keeps an obstacle that never had a target from being taken for
  // one that lost it.
  return !client.bActive && bLinked && !link.get() && !obstacle.bDead;
}

float ObstacleRules::followNavigator(Enemy& obstacle, float arcAngle, float angleOffset, double time,
                                     double delta) {
  Navigator* navigator = obstacle.navigator;
  if (!navigator) return obstacle.rotation.z;
  // The navigator steps first, so the pose below belongs to this tick and not to the last one.
  navigator->tick(time, delta);
  const float centre = navigator->rotation + ObstacleRulesLocal::kHalfPi + angleOffset;
  obstacle.position = navigator->position;
  // The body starts half an arc before the centre: heading 0, no offset and an arc of 1.0 give a
  // centre of about 1.57 and a rotation of about 1.07.
  obstacle.rotation = V3(0.0f, 0.0f, centre - arcAngle * 0.5f);
  obstacle.updateXform();
  return centre;
}

void ObstacleRules::addHitSphere(GameObject& owner, V3 offset, float radius) {
  auto* sphere = new HitSphere();
  // Without a current role the sphere goes unregistered but is still attached and listed.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(&owner, offset, radius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  owner.hitSpheres.sendAddChild(sphere);
}

void ObstacleRules::playImpact(V3 at, float pitchOffset) {
  playGroupAt(u"impactIrons", at, pitchOffset, pitchOffset + kImpactPitchSpan);
}

void ObstacleRules::showVanish(const Enemy& obstacle) {
  GameWorld* GC = currentGameController();
  // Set ahead of the server check, so that the server's wave learns of the escape too; below it,
  // only the drawing sides would.
  if (Wave* wave = GC ? GC->getCurrentWave() : nullptr) wave->bEnemyEscaped = true;
  if (onServer()) return;
  if (GC && GC->effectLayer) {
    // The puff grows with the obstacle: a bounds radius of 40 passes 20 and 60, a scale of 2
    // passes 1 and 2.
    const float r = obstacle.boundsRadius, s = obstacle.scale.x;
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::pieces, 5, obstacle.position, 0.5f * r, 1.5f * r, 0.0f,
                                                EffectRules::kTwoPi, 0.5f * s, 1.0f * s, 0u, 0xFFFFFFFFu,
                                                EffectRules::findSheet(u"smoke"), 1.0 / 4.0, 1.0 / 2.0));
  }
  playUnpanned(u"vanish");
}

void ObstacleRules::playUnpanned(const char16_t* soundName) {
  if (onServer()) return;
  if (auto* sound = dynamic_cast<Sound*>(findResource(soundName))) GameObject::playSound(sound, 1.0f);
}

void ObstacleRules::showMetalCrack(const Enemy& enemy) {
  if (onServer()) return;
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer) {
    // Detail 0 drops the sparks alone; the debris and the sound stay.
    if (EffectHooks::detail() >= 1)
      GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 10,
                                                  enemy.position, 0.0f, EffectRules::kTwoPi, 200.0f, 400.0f, 0.5f,
                                                  1.0f, 1.0 / 3.0));
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, kMixedDebris, 6, enemy.position,
                                                ObstacleRulesLocal::kHalfPi, 1.5f * EffectRules::kPi, 100.0f, 300.0f,
                                                0.75f, 1.0f, true, 1.0, 0.0));
  }
  playAt(u"impactMetal1", enemy.position, -0.25f, -0.25f);
}

void ObstacleRules::addKillSparks(const Enemy& obstacle) {
  GameWorld* GC = currentGameController();
  if (onServer() || !GC || !GC->effectLayer || EffectHooks::detail() < 1) return;
  const float s = obstacle.scale.x;
  GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:1"), 5,
                                              obstacle.position, 0.0f, EffectRules::kTwoPi, 50.0f * s, 300.0f * s,
                                              0.5f, 1.0f, 1.0 / 4.0));
}

void ObstacleRules::playAt(const char16_t* soundName, V3 at, float pitchLow, float pitchHigh) {
  if (onServer()) return;
  if (auto* sound = dynamic_cast<Sound*>(findResource(soundName))) GameObject::playSoundAt(sound, at, pitchLow, pitchHigh);
}

void ObstacleRules::playGroupAt(const char16_t* groupName, V3 at, float pitchLow, float pitchHigh) {
  if (onServer()) return;
  auto* group = dynamic_cast<SoundGroup*>(findResource(groupName));
  // An empty group ends here, so pick runs only when there is something to choose from.
  if (!group || group->sounds.getChildCount() == 0) return;
  if (Sound* sound = group->pick()) GameObject::playSoundAt(sound, at, pitchLow, pitchHigh);
}

void ObstacleRules::showBody(Enemy& obstacle, StretchQuad*& bent, Skin* s, float arcAngle) {
  // The comparison is exact: even an arc of 0.001 goes through the StretchQuad.
  if (arcAngle == 0.0f) {
    obstacle.setSkin(s);
    return;
  }
  // Null for a skin that is no Quad; the bent body then keeps the texture and rectangle it already
  // has.
  auto* picture = dynamic_cast<Quad*>(s);
  // The pointer belongs to the caller and must be null before the first call. Later calls find it
  // set and refresh just the picture; the knots and the bend stay as that first call made them.
  if (!bent) {
    bent = new StretchQuad();
    if (picture) {
      bent->pTexture = picture->pTexture;
      bent->setTextureRect(picture->pixelRect);
    }
    bent->segments = EffectHooks::detail() != 0 ? kFineKnots : kCoarseKnots;
    bent->rebuildBuffer();
    bent->setBend(arcAngle);
    bent->setAlignment(kCentred);
    obstacle.setSkin(bent);
    obstacle.bOwnsSkin = true;
    return;
  }
  if (picture) {
    bent->pTexture = picture->pTexture;
    bent->setTextureRect(picture->pixelRect);
  }
}

Skin* ObstacleRules::requireSkin(Texture* sheet, const UString& sheetName, int32_t index) {
  // With 3 skins the valid indices are 0 to 2. The name comes as its own parameter because the
  // sheet may be null here.
  if (!sheet || index < 0 || size_t(index) >= sheet->skins.size())
    QEL_FATAL(u"Could not find resource '%s:%d'.", sheetName, index);
  return sheet->skins[size_t(index)];
}

Texture* ObstacleRules::requireSheet(const UString& sheetName) {
  auto* sheet = dynamic_cast<Texture*>(findResource(sheetName));
  // A resource of another type fails like an absent one, since the cast yields null for both.
  if (!sheet) QEL_FATAL(u"Could not find resource '%s'.", sheetName);
  return sheet;
}

Skin* ObstacleRules::requireSkin(const UString& skinName) {
  auto* skin = dynamic_cast<Skin*>(findResource(skinName));
  if (!skin) QEL_FATAL(u"Could not find resource '%s'.", skinName);
  return skin;
}
