/*
 * Animates and draws a walking boss put together from a body, a head, an optional belly and four
 * limbs, with the differences between bosses taken from look. tick moves the navigator, derives
 * bob, squash and limb bend from one walk phase, updates the transform and then runs the enemy's
 * rules. That phase is shared and serialised; recoil, head frames, feathers and smoke exist only
 * where drawsHere holds. A hit sets hitRecoil to 1, and animateParts both uses it and lets it
 * fade. The navigator helpers at the end let a boss start moves and see when they are over.
 */
#include "bosses/WalkingBossBody.h"

#include <algorithm>
#include <cmath>

#include "base/GameRandom.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/Feather.h"
#include "fx/FlashEffect.h"
#include "fx/MeshRenderable.h"
#include "fx/SmokeBurst.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "nav/NavigationCalls.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"

namespace WalkingBossBodyFile {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr int kAlignLeftMiddle = 4;
constexpr int kBellyKnots = 8;

// A skin of the limb sheet by its number ("specialForcesLimbs:2").
UString limbSkin(const char16_t* sheet, int index) { return UString(sheet) + u":" + formatString(u"%d", index); }

// A strip that bends the frame of the skin along an arc, left middle at the
// limb's place.
StretchQuad* bentStrip(const UString& skinName) {
  // A new strip for each call, since a bend belongs to one limb; the caller takes ownership. When
  // the picture isn't found the strip is still returned, only without a texture.
  auto* strip = new StretchQuad();
  if (auto* picture = dynamic_cast<Quad*>(EffectRules::findSkin(skinName))) {
    strip->pTexture = picture->pTexture;
    strip->setTextureRect(picture->pixelRect);
  }
  strip->segments = EffectHooks::detail() != 0 ? WalkingBossBody::kFineSegments : WalkingBossBody::kCoarseSegments;
  strip->rebuildBuffer();
  strip->setAlignment(kAlignLeftMiddle);
  return strip;
}

// Bends smaller than kStraight become exactly 0, so the strip counts as straight.
float straightOrBend(float bend) { return std::fabs(bend) < WalkingBossBody::kStraight ? 0.0f : bend; }

GameWorld::Rect field() {
  const GameWorld* controller = currentGameController();
  return controller ? controller->getPlayfieldRect() : GameWorld::Rect{};
}

}  // namespace WalkingBossBodyFile

namespace WB = WalkingBossBodyFile;

WalkingBossBody::WalkingBossBody(const Look& newLook) : look(newLook) {
  headFrames = EffectRules::findSheet(look.headSheet);
  resistanceMask = look.resistanceMask;
  weaknessMask = look.weaknessMask;
  dropChance[DROP_GIFT] = 1.0f;
  dropCount[DROP_GIFT] = 1;
  for (int32_t kind : {DROP_FOOD_9, DROP_FOOD_8, DROP_FOOD_7}) {
    dropChance[kind] = 1.0f;
    dropCount[kind] = 1;
  }
  dropChance[DROP_RANDOM_FOOD] = 1.0f;
  dropCount[DROP_RANDOM_FOOD] = 5;
  dropChance[DROP_FOOD_0] = 1.0f;
  dropCount[DROP_FOOD_0] = 10;
  body.setSkin(EffectRules::findSkin(look.bodySkin));
  if (look.bellySkin) {
    // The belly gets its own mesh because the wave moves its points. Its grid is frozen in the
    // flat layout here, and animateParts unfreezes it before it adds a frame's wave.
    auto* mesh = new MeshSkin();
    mesh->init(WB::kBellyKnots, WB::kBellyKnots);
    Quad* source = EffectRules::findQuad(look.bellySkin);
    mesh->setFrameUV(source, false, false, false);
    mesh->layoutGrid(-1.0f, -1.0f);
    mesh->freezeGrid();
    mesh->updateVertices();
    belly.bOwnsSkin = true;
    belly.setSkin(mesh);
    belly.position = V3(-source->origin.x, -source->origin.y, -source->origin.z);
  }
  for (int i = 0; i < 2; ++i) {
    bentLimbs[i].bOwnsSkin = true;
    // Both bent limbs show skin 2 of the sheet, each through its own strip; the swinging limbs
    // take skins 0 and 1.
    bentLimbs[i].setSkin(WB::bentStrip(WB::limbSkin(look.limbSheet, 2)));
    swingLimbs[i].setSkin(EffectRules::findSkin(WB::limbSkin(look.limbSheet, i)));
  }
  // The second bent limb is the first one mirrored. Its transform is updated here because
  // animateParts refreshes only the swinging limbs.
  bentLimbs[1].scale = V3(-1.0f, 1.0f, 1.0f);
  bentLimbs[1].updateXform();
}

WalkingBossBody::~WalkingBossBody() = default;

// Maps c from -1..1 onto a span: -1 gives -kBendLow, 0 half of kBendSpan less kBendLow, and 1 the
// whole of kBendSpan less kBendLow.
float WalkingBossBody::bendBase(float c) { return (0.5f * c + 0.5f) * kBendSpan - kBendLow; }

int32_t WalkingBossBody::headFrameOf(float phase, int32_t n) {
  if (n <= 0) return 0;
  // The phase is folded at one half, so the frames run forwards and then back. With 4 frames phase
  // 0.25 gives frame 2, 0.5 gives 4, cut to 3, and 0.75 gives 2 again.
  const float t = phase < 0.5f ? phase : 1.0f - phase;
  return std::clamp(int32_t(float(n) * t * 2.0f), 0, n - 1);
}

double WalkingBossBody::playTime() { return qel && qel->pTimeKeeper ? qel->pTimeKeeper->getTime() : 0.0; }

bool WalkingBossBody::drawsHere() {
  // The scope lives only for this question: where it reports itself active, nothing is drawn.
  ServerScope server;
  return !server.bActive;
}

void WalkingBossBody::tick(double time, double delta) {
  if (navigator) navigator->tick(time, delta);
  // Kept so that animateParts can tell which footstep marks the phase passed in this tick.
  const float oldPhase = walkPhase;
  walkPhase = std::fmod(float(double(walkPhase) + kWalkRate * delta), 1.0f);
  // Bob, squash and limb bend all use this one cosine, which keeps them in step with each other.
  const float c = std::cos(WB::kTwoPi * walkPhase);
  if (navigator) {
    position = navigator->position + V3(0.0f, -kBob * c, 0.0f);
    float angle = navigator->rotation;
    // In these two modes a figure drawn a quarter turn round has that quarter taken off again.
    if (look.bQuarterTurned && (navigator->orientationMode == 5 || navigator->orientationMode == 7))
      angle -= WB::kPi / 2.0f;
    rotation = V3(0.0f, 0.0f, angle);
  }
  // The walk's squash is the boss's own (alike everywhere); a hit's shudder
  // adds to it only in the parts drawn, since only drawing machines recoil.
  const float walk = 1.0f + kSquash * c;
  // With a recoil of 0 k equals walk, so both quotients in recoilScale are exactly 1 and
  // updateXform leaves them out. At a recoil of 0.875 the sine is -1 and k lies 0.04375 below
  // walk.
  const float k = walk + 0.05f * hitRecoil * std::sin(2.0f * WB::kTwoPi * hitRecoil);
  // One side is multiplied by walk and the other divided by it, so the figure's area stays the
  // same while it squashes.
  scale = V3(sizeFactor * walk, sizeFactor / walk, 1.0f);
  recoilScale = V3(k / walk, walk / k, 1.0f);
  updateXform();
  // The recoil fades only inside this call, which fits local_onDamaged: it sets the recoil on
  // drawing machines alone.
  if (drawsHere()) animateParts(time, delta, c, oldPhase);
  tickRules(time, delta);
}

void WalkingBossBody::animateParts(double time, double delta, float c, float oldPhase) {
  const float base = bendBase(c);
  // A quick tremble of at most 0.25 at full recoil that fades along with it.
  const auto shiver = float(std::cos(64.0 * time) * 0.25 * double(hitRecoil));
  const float bend = base + shiver;
  // A mirrored stride turns the walk's bend round for the second limb but not the tremble: a base
  // of 0.4 and a shiver of 0.1 give 0.5 and -0.3.
  const float bends[2] = {bend, look.bMirroredStride ? shiver - base : bend};
  for (int i = 0; i < 2; ++i)
    if (auto* strip = dynamic_cast<StretchQuad*>(bentLimbs[i].pSkin)) strip->setBend(WB::straightOrBend(bends[i]));
  swingLimbs[0].rotation.z = bend * (look.bMirroredStride ? -0.125f : 0.125f);
  swingLimbs[1].rotation.z = bend * -0.125f;
  for (Renderable& limb : swingLimbs) limb.updateXform();
  if (look.bFootsteps) {
    // Compares the phase before and after the step, so a sound plays as its mark is passed and not
    // for as long as the phase lies beyond it: 0.08 to 0.12 plays it, 0.12 to 0.16 doesn't.
    if (walkPhase > 0.1f && oldPhase <= 0.1f) ObstacleRules::playAt(u"specialForces1", position, 0.0f, 0.0f);
    if (walkPhase > 0.6f && oldPhase <= 0.6f) ObstacleRules::playAt(u"specialForces2", position, 0.0f, 0.0f);
  }
  // The head runs through its frames and back once a second. During a recoil it is held at 0.5,
  // which headFrameOf maps to the last frame, and it goes on from there afterwards.
  if (hitRecoil == 0.0f)
    headPhase = std::fmod(float(double(headPhase) + delta), 1.0f);
  else
    headPhase = 0.5f;
  const int32_t n = headFrames ? int32_t(headFrames->skins.size()) : 0;
  if (n > 0) head.setSkin(headFrames->skins[size_t(headFrameOf(headPhase, n))]);
  // Lowered after this frame's use and stopped at exactly 0, the value that the test for the head
  // above compares with.
  hitRecoil = std::max(0.0f, float(double(hitRecoil) - kRecoilFall * delta));
  if (auto* mesh = dynamic_cast<MeshSkin*>(belly.pSkin)) {
    mesh->unfreezeGrid();
    mesh->addWave(float(2.0 * double(WB::kTwoPi) * time), 5.0f, 2.0f * WB::kTwoPi, WB::kPi, 0.0f, 0.0f, 0.0f, 0.5f,
                  0.5f, 0.0f, 1.0f, 1.0f);
    mesh->updateVertices();
  }
}

void WalkingBossBody::render() {
  // Drawn from back to front: limbs, body, belly, head, and last what Enemy draws.
  for (Renderable& limb : bentLimbs) limb.render();
  for (Renderable& limb : swingLimbs) limb.render();
  body.render();
  if (look.bellySkin) belly.render();
  head.render();
  Enemy::render();
}

void WalkingBossBody::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  // The walk phase is enough: the limbs' pose follows from it, and recoil and head phase are each
  // machine's own.
  packet.doFloat16(&walkPhase);
}

void WalkingBossBody::updateXform() {
  Enemy::updateXform();
  const bool recoils = recoilScale.x != 1.0f || recoilScale.y != 1.0f;
  // The recoil goes into the parts' parent matrix only. xform itself stays free of it, so what
  // depends on the boss's own transform doesn't shake with the picture.
  const Matrix4 parent = recoils ? matrixScaling(recoilScale.x, recoilScale.y, 1.0f) * xform : xform;
  for (Renderable* part : {&body, &belly, &bentLimbs[0], &bentLimbs[1], &swingLimbs[0], &swingLimbs[1], &head})
    part->setPostXform(parent);
}

void WalkingBossBody::local_construct() {
  Enemy::local_construct();
  // Set after Enemy's construct step, so that startHealth is the value that stands.
  local_setHealth(startHealth, -1);
  if (navigator && look.bOrientByHeading) navigator->local_setOrientationMode(2);
  // Drawn from the role's network generator, so the walk can start alike on every side; without a
  // role it starts at 0.
  walkPhase = THEROLE ? THEROLE->netRandom.getF(1.0f) : 0.0f;
  for (int32_t i = 0; i < look.sphereCount; ++i)
    ObstacleRules::addHitSphere(*this, look.spheres[i].offset, look.spheres[i].radius);
}

void WalkingBossBody::local_onDamaged(GameObject*, V3 hitPosition, bool killed) {
  if (!drawsHere()) return;
  // Each hit restarts the recoil in full, even when it follows too soon after the last feathers to
  // shed new ones.
  hitRecoil = 1.0f;
  const double now = playTime();
  if (now > lastFeatherTime + kFeatherGap) {
    const float a = std::atan2(hitPosition.y - position.y, hitPosition.x - position.x);
    // 0 to 2 feathers with detail on, 0 or 1 with it off. The time is noted below even when the
    // draw gives none.
    const uint32_t n = gameRandomNext() % (EffectHooks::detail() != 0 ? 3u : 2u);
    GameWorld* controller = currentGameController();
    for (uint32_t i = 0; i < n; ++i) {
      const float speed = 50.0f + 150.0f * gameRandomFloat();
      // The feathers fly into the half circle around the direction from the hit back to the boss's
      // middle: a hit on the right side, a = 0, gives angles from pi / 2 to 3 pi / 2.
      const float angle = a + WB::kPi + (WB::kPi * gameRandomFloat() - WB::kPi / 2.0f);
      auto* feather = new Feather(3, hitPosition, speed, angle);
      if (controller && controller->effectLayer)
        controller->effectLayer->addChild(feather);
      else
        delete feather;
    }
    lastFeatherTime = now;
  }
  // A killing hit leaves this sound out; showDeath plays the sounds of the death.
  if (!killed) ObstacleRules::playGroupAt(u"morbletPlucks", hitPosition, look.pluckPitchLow, look.pluckPitchHigh);
}

void WalkingBossBody::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  // Every enemy shot in the world goes, on every machine: the kill runs
  // everywhere, so the release made inside its call is sent nowhere.
  if (GameWorld* controller = currentGameController(); controller && controller->enemyBulletLayer) {
    // Only a role that isn't the server releases locally; without any role the sending call is
    // used.
    if (THEROLE && !THEROLE->isServer())
      controller->enemyBulletLayer->releaseChildren();
    else
      controller->enemyBulletLayer->sendReleaseChildren();
  }
  if (drawsHere()) showDeath();
}

void WalkingBossBody::showDeath() {
  GameWorld* controller = currentGameController();
  if (!controller || !controller->effectLayer) return;
  QelBase* effects = controller->effectLayer;
  // Speeds, sizes and the ring's reach are multiplied by this, so a larger boss bursts wider.
  const float s = sizeFactor;
  const bool fine = EffectHooks::detail() != 0;
  const int pieces = fine ? 5 : 3;
  const UColor* k = look.smokeColours;
  // Either one burst of 5 or 3 pieces in fixed fire colours, or as many bursts of one piece, each
  // with a random colour of its own.
  if (look.bOneSmokeBurst) {
    effects->addChild(new SmokeBurst(nullptr, pieces, position, WB::kPi / 2.0f, WB::kTwoPi, 200.0f * s, 600.0f * s,
                                     0.4f * s, 0.8f * s, k[0], k[1], k[2], k[3], 0xFF80FF00u, 0x0080FF00u, 0.5,
                                     0.25));
  } else {
    for (int i = 0; i < pieces; ++i) {
      const UColor fire = EffectRules::randomColour();
      effects->addChild(new SmokeBurst(nullptr, 1, position, WB::kPi / 2.0f, WB::kTwoPi, 200.0f * s, 600.0f * s,
                                       0.4f * s, 0.8f * s, k[0], k[1], k[2], k[3], fire, fire, 0.5, 0.25));
    }
  }
  if (EffectHooks::detail() >= 1)
    for (int i = 0; i < 20; ++i) {
      const float speed = (100.0f + 100.0f * gameRandomFloat()) * s;
      effects->addChild(new Feather(0, position, speed, WB::kTwoPi * gameRandomFloat()));
    }
  // The ring goes beneath the figures when there is an underlay layer and among the other effects
  // when there is none. Its turn is random, hence the transform update before it is added.
  auto* ring = new MeshRenderable(EffectRules::findQuad(look.ringSkin), look.ringRepeats, position, look.ringColour,
                                  500.0f * s, 0.25, 0.5);
  ring->rotation.z = WB::kTwoPi * gameRandomFloat();
  ring->updateXform();
  (controller->underlayLayer ? controller->underlayLayer : effects)->addChild(ring);
  Skin* flare = EffectRules::findSkin(u"flareBig:0");
  effects->addChild(new FlashEffect(flare, position, look.flareColours[0], 8.0f * s, 4.0));
  effects->addChild(new FlashEffect(flare, position, look.flareColours[1], 6.0f * s, 4.0));
  ObstacleRules::playAt(u"explosionFeathers", position, 0.0f, 0.0f);
  ObstacleRules::playAt(look.dieSound, position, look.dieSoundPitch, look.dieSoundPitch);
  controller->local_shakeScreen(0.05f, 2.0f);
}

void WalkingBossBody::registerMade(QelBase* object) {
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
}

void WalkingBossBody::startOnNavigator(QelBase* command) {
  // A command of another type, or a boss without a navigator, starts nothing.
  if (auto* nav = dynamic_cast<NavCommand*>(command); nav && navigator) navigator->startCommand(nav);
}

bool WalkingBossBody::navigatorIdle() const {
  // Idle means no command running and none waiting as a child. Without a navigator the answer is
  // false, so a caller that waits for idleness goes on waiting.
  return navigator && !navigator->currentCommand && !navigator->pFirstChild;
}

void WalkingBossBody::startRandomMove() {
  startCommand<NavGotoCurve>([](NavGotoCurve& c) { c.setup(100.0f, false, -0.8f, 0.8f, 0.8f, 0.0f, 100.0f); },
                             [](NavGotoCurve& c) { c.setCurve(6); });
}

float WalkingBossBody::playfieldWidth() {
  // Measured anew at each call, so a changed play field counts at once; without a controller it is
  // that of a default rectangle.
  const GameWorld::Rect r = WB::field();
  return r.right - r.left;
}

float WalkingBossBody::playfieldHeight() {
  const GameWorld::Rect r = WB::field();
  return r.top - r.bottom;
}

void WalkingBossBody::showClosingRing(V3 at, UColor colour, float size, double rate) {
  if (!drawsHere()) return;
  GameWorld* controller = currentGameController();
  // Unlike the death's ring this one has no second choice of layer: without an underlay nothing is
  // shown, and the ring isn't even made.
  if (!controller || !controller->underlayLayer) return;
  auto* ring = new MeshRenderable(EffectRules::findQuad(u"ringD:0"), 3, at, colour, size, 0.15, rate);
  // Both flags are set before the ring joins the layer, so its first tick already runs in the
  // closing direction.
  ring->bReverse = true;
  ring->bEaseOut = true;
  controller->underlayLayer->addChild(ring);
}
