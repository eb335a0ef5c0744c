/*
 * Holds the machinery of a ship boss that attacks from one edge of the screen: its attacks, its
 * flight moves and a state machine for the fight, tuned by a SideFight value. faceSignX and
 * faceSignY name the edge, angleOffset follows from them, and spawn places, sweeps and aims are
 * worked out from the three. The server starts attacks with the boss's position, from which
 * local_attack builds an AttackFrame to get the muzzle points. Timed states schedule the next one
 * on entry, while the flown ones wait for tickSideFight to find the navigator idle. attackCounter
 * chooses the cannon pair and counts launches.
 */
#include "bosses/BossHenterprise.h"
#include "bosses/BossSpawn.h"

#include <cmath>
#include <cstring>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundStream.h"
#include "base/GameRandom.h"
#include "base/LogicalScreen.h"
#include "bosses/BossHenterpriseD.h"
#include "bosses/HenterpriseBack.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletTaper.h"
#include "bullets/Egg5.h"
#include "enemies/HenterpriseSpawn1.h"
#include "enemies/MorblingEnemy1.h"
#include "enemies/MorbletZapper1.h"
#include "engine/ResourceManager.h"
#include "fx/ArcEffect.h"
#include "fx/ArcQuad.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/EnergyPull.h"
#include "fx/FlashEffect.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "gfx/Skin.h"
#include "nav/NavigationCalls.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/BossHenterpriseRPCTable.h"
#include "rpc/BulletElectricityArcRPCTable.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "ship/Satellite.h"

QEL_REGISTER_CLASS(BossHenterprise, EnemyGroupDamageStage, QEL_FACTORY(BossHenterprise));

namespace BossHenterpriseFile {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

QelBase* bossFindResource(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? qelCore->pResourceManager->find(false, name) : nullptr;
}

// True on the sides that draw and sound (not on the server).
bool bossDrawsHere() {
  ServerScope server;
  return !server.bActive;
}

void playAt(const char16_t* name, V3 at, float pitch) {
  if (auto* sound = dynamic_cast<Sound*>(bossFindResource(name))) GameObject::playSoundAt(sound, at, pitch, pitch);
}

// The sides stay in step only if each makes the same draws in the same order, so such a draw must
// not depend on whether this side shows effects.
float netF(float max) { return THEROLE ? THEROLE->netRandom.getF(max) : 0.0f; }
uint32_t netI(uint32_t n) { return THEROLE ? THEROLE->netRandom.getI(n) : 0u; }

// ... an enemy shot, into the enemy-shot layer.
template <class T, class Launch>
T* spawnShot(GameWorld* controller, Launch&& launch) {
  T* shot = BossSpawn::make<T>(launch);
  if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(shot);
  return shot;
}

// ... a navigation command, started on the navigator.
template <class T, class Setup>
T* startNav(Navigator* navigator, Setup&& setup) {
  T* command = BossSpawn::make<T>(setup);
  if (navigator) navigator->startCommand(command);
  return command;
}

// The removal of the navigator's owner once the commands before it end.
void startKill(Navigator* navigator) {
  startNav<NavKill>(navigator, [](NavKill&) {});
}

// The cannons' places on one side, innermost first (mirrored to the left).
constexpr float kCannonX[4] = {165.0f, 214.0f, 263.0f, 312.0f};
constexpr float kCannonY[4] = {-210.0f, -193.0f, -176.0f, -160.0f};
constexpr float kChargeY = -225.0f;
constexpr float kMuzzleY = -190.0f;
constexpr float kMouthRadiusX = 200.0f, kMouthRadiusY = 100.0f, kMouthY = -90.0f;
constexpr float kCreaturePathTangent = 400.0f;
constexpr UColor kCannonColour = 0xFFFF99FFu;

// The boss's points of one attack, in the world: computed anew at each call
// from the centre of the current skin, so that they turn and scale with it.
// They are taken with the boss at the position that the call carries: the
// server calls in its tick, after the boss moved, while a client runs the
// call before its own tick, so only the call's position is the same pose on
// every side.
struct AttackFrame {
  // The boss stands at the call's position while the frame lives.
  AttackFrame(BossHenterprise& b, V3 at) : boss(b), own(b.position) {
    // The member own has saved the old position by now. The matrix is rebuilt before any
    // local2world below, which would otherwise use the old pose.
    b.position = at;
    b.updateXform();
    if (b.pSkin) c = b.pSkin->centre;
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < 4; ++i) {
        const float sign = s == 0 ? -1.0f : 1.0f;
        cannon[4 * s + i] = b.local2world(V3(c.x + sign * kCannonX[i], c.y + kCannonY[i], c.z));
      }
    charge = b.local2world(V3(c.x, c.y + kChargeY, c.z));
    muzzle = b.local2world(V3(c.x, c.y + kMuzzleY, c.z));
    // The ship fires downwards in its own frame: with angleOffset 0, forward is -pi/2.
    forward = b.angleOffset - kPi / 2.0f;
    GameWorld* controller = currentGameController();
    zoom = controller ? controller->cameraDistance : 1.0f;
    hw = 0.5f * float(kLogicalScreenWidth) * zoom;
    hh = 0.5f * float(kLogicalScreenHeight) * zoom;
  }
  // Runs on each way out of local_attack, so the boss gets its own position and matrix back
  // whatever the attack did.
  ~AttackFrame() {
    boss.position = own;
    boss.updateXform();
  }
  AttackFrame(const AttackFrame&) = delete;
  AttackFrame& operator=(const AttackFrame&) = delete;
  // A point on an ellipse around the mouth. At phi = -pi/2 it is the lowest one, 100 + 90 = 190
  // below the skin's centre, the same place as muzzle.
  V3 mouth(float phi) const {
    return boss.local2world(V3(c.x + kMouthRadiusX * std::cos(phi), c.y + kMouthRadiusY * std::sin(phi) + kMouthY, c.z));
  }
  // Cannon i of side s aims at forward + aimOffsets[2i + s].
  float aim(int s, int i) const { return forward + boss.aimOffsets[2 * i + s]; }

  BossHenterprise& boss;
  const V3 own;
  V3 c;
  // Indexed side by side, 4 * s + i with side 0 on the left, whereas aimOffsets goes pair by pair,
  // 2 * i + s: cannon 2 on the right is cannon[6] and aims by aimOffsets[5].
  V3 cannon[8];
  V3 charge, muzzle;
  float forward = 0.0f, zoom = 1.0f, hw = 0.0f, hh = 0.0f;
};

// A launched creature's swinging path: speed 300, amplitude 20, half a turn
// a second from a random phase, leaning a quarter into the swing.
NavGotoBezierOscillate* creaturePath(Navigator* navigator, V3 from, V3 fromTangent, V3 to, V3 toTangent) {
  auto* path = BossSpawn::make<NavGotoBezierOscillate>(
      [](NavGotoBezierOscillate& p) { p.setup(300.0f, false, 20.0f, double(kPi), netF(kTwoPi), 0.25f); });
  path->setPath(from, fromTangent);
  path->setPath(to, toTangent);
  if (navigator) navigator->startCommand(path);
  return path;
}

V3 along(float angle, float length) { return V3(length * std::cos(angle), length * std::sin(angle), 0.0f); }

} // namespace BossHenterpriseFile

BossHenterprise::BossHenterprise() {
  bCountsAsEnemy = true;
  bCountsForWave = true;
  // Launched craft and creatures become children of this group, and before the first of them it
  // has none, so being empty must not end the boss.
  bDieWhenEmpty = false;
  bChildrenFirst = true;
  resistanceMask = kResistanceMask;
  classprop_numDamageStages = 1;
  frontSkins = EffectRules::findSheet(u"bossHenterpriseFront");
  setSkin(EffectRules::findSkin(u"bossHenterpriseFront:0"));
  // Translucent under the enemies' debug bit, so that what it hides shows.
  if (qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT)) color = (color & 0x00FFFFFFu) | 0x40000000u;
}

BossHenterprise::~BossHenterprise() {
  // The server's plate goes with its layer's next tick; a client's copy
  // goes when the server's deletion arrives.
  if (QelBase* plate = backPlate.get()) {
    ClientScope client;
    if (!client.bActive) plate->bDead = true;
  }
  backPlate.set(nullptr);
  soundSlot.stop(0.25);
}

void BossHenterprise::tick(double time, double delta) {
  // Kept before anything else in the tick, so that shots launched later in the frame step with its
  // time; the satellite in changeSideStage uses it too.
  lastTickTime = time;
  EnemyGroup::tick(time, delta);
  // After the group's tick, which moves the boss, and before the return for undrawn sides, so the
  // plate follows on the server as well.
  placePlate();
  if (!BossHenterpriseFile::bossDrawsHere()) return;
  const bool moving = navigator && navigator->currentCommand;
  // Only a change between moving and resting goes on; otherwise the slide would be started anew
  // each frame.
  if (bEngineFast == moving) return;
  if (soundSlot.pChannel) soundSlot.pChannel->setFrequencyScale(moving ? 1.0f : kEngineIdlePitch, kEngineSlide);
  bEngineFast = moving;
}

void BossHenterprise::placePlate() {
  if (auto* plate = dynamic_cast<Renderable*>(backPlate.get())) {
    plate->position = position;
    plate->rotation = V3(0.0f, 0.0f, rotation.z);
    plate->updateXform();
  }
}

void BossHenterprise::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&maxHealth);
  QelBase* plate = backPlate.get();
  packet.doPointer2(&plate);
  // Writers leave the link alone, and a broken packet must not replace it.
  if (!packet.isWriting() && !packet.hasError()) backPlate.set(plate);
  uint32_t word = 0;
  // The angle goes as its full 32 bits, not as a 16-bit float, so the receiver derives muzzles and
  // aims from the same value. memcpy moves the bits without breaking the aliasing rules.
  std::memcpy(&word, &angleOffset, sizeof word);
  packet.doU32(&word);
  if (!packet.isWriting()) std::memcpy(&angleOffset, &word, sizeof word);
  packet.doVarInt(&attackCounter);
  packet.doVarInt(&faceSignX);
  packet.doVarInt(&faceSignY);
  for (int i = 0; i < 4; ++i) packet.doFloat16(&aimOffsets[i]);
}

// Not called by netSerializeState above, so a class that uses the states has to place this in its
// own packet, at the same point for reading and writing.
void BossHenterprise::serializeStateMachine(Packet& packet) {
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float time = float(timeInState);
  packet.doFloat16(&time);
  if (!packet.isWriting()) timeInState = time;
}

void BossHenterprise::netPostReplicate() {
  EnemyGroupDamageStage::netPostReplicate();
  if (auto* sound = dynamic_cast<Sound*>(BossHenterpriseFile::bossFindResource(u"engineHenterprise")))
    soundSlot.play(sound, position, 1.0f, 1.0, 1.0f);
}

void BossHenterprise::local_construct() {
  Enemy::local_construct();
  GameWorld* controller = currentGameController();
  auto* plate = new HenterpriseBack();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(plate);
  if (controller && controller->underlayLayer) controller->underlayLayer->sendAddChild(plate);
  backPlate.set(plate);
  // The boss is scaled by the camera distance, and since the muzzle points go through local2world,
  // they scale with it.
  if (controller) setScaleXY(controller->cameraDistance);
  if (navigator) navigator->setOrientationMode(0);
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(this, V3(0.0f, kSphereOffsetY, 0.0f), kSphereRadius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  hitSpheres.sendAddChild(sphere);
}

void BossHenterprise::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  namespace F = BossHenterpriseFile;
  EnemyGroupDamageStage::local_onDamaged(attacker, hitPosition, killed);
  if (!F::bossDrawsHere()) return;
  GameWorld* controller = currentGameController();
  if (EffectHooks::detail() >= 1 && controller && controller->effectLayer)
    controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::pieces, 1, hitPosition, 0.0f, 20.0f, 0.0f,
                                                        F::kTwoPi, 0.5f, 1.0f, 0u, 0xFFC00000u,
                                                        EffectRules::findSheet(u"explosion"), 1.0, 2.0));
  if (killed) return;
  if (auto* sound = dynamic_cast<Sound*>(F::bossFindResource(u"explosionSmall")))
    playSoundAt(sound, hitPosition, -0.4f, 0.0f);
}

void BossHenterprise::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  // The server's release reaches every side.
  ClientScope client;
  if (client.bActive) return;
  if (GameWorld* controller = currentGameController(); controller && controller->enemyBulletLayer)
    controller->enemyBulletLayer->sendReleaseChildren();
}

int32_t BossHenterprise::cannonPairOf(int32_t counter) {
  // Counts 1, 2, 3, 4 give pairs 0, 1, 2, 3, and 5 gives 0 again. A counter of 0 leaves the
  // remainder -1, which is moved up to 3, so the result stays within 0 to 3.
  const int32_t j = (counter - 1) % 4;
  return j < 0 ? j + 4 : j;
}

// The right edge stands for half the width, which needs a play field centred on the origin.
// Without a world it is 0.
float BossHenterprise::halfWidth() {
  const GameWorld* controller = currentGameController();
  return controller ? controller->getPlayfieldRect().right : 0.0f;
}

float BossHenterprise::halfHeight() {
  const GameWorld* controller = currentGameController();
  return controller ? controller->getPlayfieldRect().top : 0.0f;
}

void BossHenterprise::local_attack(V3 at, int32_t kind) {
  namespace F = BossHenterpriseFile;
  const F::AttackFrame g(*this, at);
  GameWorld* controller = currentGameController();
  const bool draws = F::bossDrawsHere();
  QelBase* warningLayer = controller ? controller->underlayLayer : nullptr;
  QelBase* effectLayer = controller ? controller->effectLayer : nullptr;
  // The layer takes the effect over, and without a layer it is deleted here, so a caller must not
  // use the pointer afterwards.
  const auto drawIn = [&](QelBase* layer, Renderable* effect) {
    if (layer) layer->addChild(effect);
    else delete effect;
  };
  // A beam or shot fired on the server in the boss's tick comes after the
  // shot layer's tick of the frame, while a client launches it before its
  // own tick: the server's copy makes that frame's step at once.
  const auto catchUp = [&](Renderable* beam) {
    if (controller) controller->tickLaunchedNow(beam, lastTickTime);
  };
  // The tapered beam of cannon i of side s with its flash.
  const auto taper = [&](int s, int i) {
    const V3 p = g.cannon[4 * s + i];
    catchUp(F::spawnShot<BulletTaper3>(controller, [&](BulletTaper3& beam) {
      beam.launch(this, p, g.aim(s, i), F::kPi / 16.0f, 1.0, 0.25);
    }));
    if (draws)
      drawIn(effectLayer, new FlashEffect(EffectRules::findSkin(u"flareSmall:0"), p, F::kCannonColour, 3.0f * g.zoom, 1.0));
  };
  // The warning line of cannon i of side s, gone with the boss.
  const auto warningLine = [&](int s, int i, double life, double delay) {
    auto* line = new ArcEffect(EffectRules::findSkin(u"warningBeam:0"), -0.25f);
    line->link.set(this);
    line->followTarget = true;
    line->arcQuad()->setLength(float(kLogicalScreenWidth));
    line->arcQuad()->setAlignment(4);
    line->position = g.cannon[4 * s + i];
    line->rotation = V3(0.0f, 0.0f, g.aim(s, i));
    line->scale = V3(g.zoom, g.zoom, g.zoom);
    line->life = life;
    line->delay = delay;
    line->color = F::kCannonColour;
    line->updateXform();
    drawIn(warningLayer, line);
  };
  switch (kind) {
    case ATTACK_CHARGE:
      if (!draws) break;
      drawIn(effectLayer, new EnergyPull(g.charge, 0xC0F34E42u, 0xC0FEA85Du, 6.0, 1.0, 3.0, 4.0f));
      F::playAt(u"chargeWarning2", at, 0.0f);
      break;
    case ATTACK_GREAT_BEAM:
      catchUp(F::spawnShot<BulletElectricityArc2>(controller, [&](BulletElectricityArc2& beam) {
        RPC_BulletElectricityArc_launch::call(&beam, this, g.muzzle, g.forward, 0.25, 0.05);
      }));
      if (!draws) break;
      drawIn(effectLayer,
             new FlashEffect(EffectRules::findSkin(u"flareBig:0"), g.charge, 0xFFFEA85Du, 6.0f * g.zoom, 0.25));
      if (controller) controller->local_shakeScreen(0.02f, 5.0f);
      break;
    case ATTACK_SWARM:
      for (int n = 0; n < 20; ++n) {
        const float size = 0.35f + F::netF(0.65f);
        const float fx = -0.9f * g.hw + F::netF(1.8f * g.hw);
        const float fy = -0.9f * g.hh + F::netF(1.8f * g.hh);
        const float speed = 100.0f + F::netF(150.0f);
        // One face sign is 0, so one term falls away on each axis. From the top, (0, 1), a craft
        // starts at (fx, 1.15 * hh); from the right, (1, 0), at (1.1 * hw, fy): just outside the
        // boss's edge and spread along it.
        const V3 start(1.1f * g.hw * float(faceSignX) + float(faceSignY) * fx,
                       1.15f * g.hh * float(faceSignY) + float(faceSignX) * fy, 0.0f);
        auto* craft = BossSpawn::make<HenterpriseSpawn1>(
            [&](HenterpriseSpawn1& c) { c.construct(start, speed, g.forward, g.zoom * size, 0); });
        sendAddChild(craft);
      }
      break;
    case ATTACK_EGGS: {
      // Stepped here, on each side that runs the call, so after a reset to 0 the first pair of
      // eggs leaves the innermost cannons and the next ones move outwards.
      ++attackCounter;
      const int32_t j = cannonPairOf(attackCounter);
      for (int s = 0; s < 2; ++s) {
        const V3 p = g.cannon[j + 4 * s];
        F::spawnShot<Egg5>(controller, [&](Egg5& egg) { egg.launch(p, g.forward, 200.0f, 5.0f, false); });
        if (!draws) continue;
        drawIn(warningLayer, new SparkEffect(3, p, 100.0f, 200.0f, g.forward, F::kPi / 4.0f, 0xFFFFFFFFu, 0.4f, 2.0));
        F::playAt(u"tubePop", at, 0.25f);
      }
      break;
    }
    case ATTACK_BOLT_FAN:
      for (int i = 0; i < 8; ++i) {
        // Eight directions 6.4 degrees apart, from 22.4 degrees on one side of the local downward
        // direction to 22.4 on the other. The angle sets both the place on the mouth and the
        // flight, so the bolts spread.
        const float phi = -F::kPi / 2.0f + 0.32f * F::kPi * (float(i + 1) / 9.0f - 0.5f);
        const V3 p = g.mouth(phi);
        catchUp(F::spawnShot<BulletBolt4>(controller, [&](BulletBolt4& bolt) {
          bolt.launch(p, angleOffset + phi, 256.0f, 2.0f, 0xFF0080FFu);
        }));
        F::playAt(u"zap9", p, 0.0f);
      }
      break;
    case ATTACK_MORBLINGS:
      for (int n = 0; n < 4; ++n) {
        const float fx = -g.hw + F::netF(2.0f * g.hw);
        const float fy = -g.hh + F::netF(2.0f * g.hh);
        const float phi = -F::kPi / 2.0f - 0.16f * F::kPi + 0.32f * F::kPi * F::netF(1.0f);
        // Beyond the opposite edge.
        const V3 target(-(1.1f * g.hw * float(faceSignX) + float(faceSignY) * fx),
                        -(1.15f * g.hh * float(faceSignY) + float(faceSignX) * fy), 0.0f);
        auto* morbling = BossSpawn::make<MorblingEnemy1>([](MorblingEnemy1& m) { m.construct(); });
        sendAddChild(morbling);
        const V3 tangent = F::along(phi + rotation.z, F::kCreaturePathTangent);
        F::creaturePath(morbling->navigator, g.mouth(phi), tangent, target, tangent);
        // Queued behind the path, so a creature that has crossed the screen is removed at its end.
        F::startKill(morbling->navigator);
      }
      F::playAt(u"zap5", at, 0.0f);
      break;
    case ATTACK_ZAPPERS: {
      // The order is left, top, right, bottom. The border lies 50 units outside the view, so that
      // the paths end beyond the screen's edge.
      const GameWorld::Rect border{-g.hw - 50.0f, g.hh + 50.0f, g.hw + 50.0f, -g.hh - 50.0f};
      for (int n = 0; n < 4; ++n) {
        const float phi = -F::kPi / 2.0f - 0.16f * F::kPi + 0.32f * F::kPi * F::netF(1.0f);
        // Within 135 degrees of forward to either side, which leaves out only the quarter turn
        // behind the boss.
        const float beta = F::netF(1.5f * F::kPi) - 0.75f * F::kPi;
        const float psi = g.forward + beta;
        const V3 end = border.edgePointAtAngle(psi);
        auto* zapper = BossSpawn::make<MorbletZapper1>([](MorbletZapper1& m) { m.construct(); });
        sendAddChild(zapper);
        zapper->setSkinStyle(2, int32_t(F::netI(48)));
        zapper->setFace(3);
        zapper->setLookMode(2);
        F::creaturePath(zapper->navigator, g.mouth(phi), F::along(angleOffset + phi, F::kCreaturePathTangent), end,
                        F::along(psi, F::kCreaturePathTangent));
        F::startKill(zapper->navigator);
      }
      F::playAt(u"zap5", at, 0.0f);
      break;
    }
    case ATTACK_WARN_STAGGERED:
      if (!draws) break;
      // The innermost pair lights first and each further pair 0.25 s later, the fourth at 0.75 s,
      // for a second each; the two sides run together.
      for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i) warningLine(s, i, 1.0, double(i) * 0.25);
      break;
    case ATTACK_TAPER_PAIR: {
      // Reads the counter without stepping it, so the caller has to move it on between shots to
      // change cannons.
      const int32_t j = cannonPairOf(attackCounter);
      for (int s = 0; s < 2; ++s) taper(s, j);
      break;
    }
    case ATTACK_WARN_ALL:
      if (!draws) break;
      // All eight lines at once for 2 s, the time that SIDE_AIM waits before SIDE_FIRE.
      for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i) warningLine(s, i, 2.0, 0.0);
      break;
    case ATTACK_TAPER_VOLLEY:
      // The beams use the same aimOffsets as the warning lines, so they come out along them as
      // long as the offsets are not redrawn in between.
      for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i) taper(s, i);
      break;
    case ATTACK_ENERGY_BALL: {
      {
        // The server's choice, which reaches the clients as a spawned ball;
        // with no player that has a ship nothing is fired.
        ClientScope client;
        PlayerInfo* player = client.bActive ? nullptr : PlayerInfo::randomWithShip();
        if (player) {
          const float angle = MorbletZapper::aimAngle(g.forward, player->getShip()->position - g.muzzle);
          catchUp(F::spawnShot<BulletEnergyBall>(controller, [&](BulletEnergyBall& ball) {
            ball.launch(g.muzzle.x, g.muzzle.y, g.muzzle.z, angle, 256.0f, 4.0f, 0xFFFFFFFFu);
          }));
        }
      }
      // Outside the server test: the sound and the shake come on each side that runs the call,
      // even when no ball was fired.
      F::playAt(u"henterpriseCannon", at, 0.0f);
      if (controller) controller->local_shakeScreen(0.1f, 1.0f);
      break;
    }
    default: break;
  }
}

void BossHenterprise::startGlide(V3 point, float heading, int32_t interpolation) {
  namespace F = BossHenterpriseFile;
  F::startNav<NavPoint>(navigator, [&](NavPoint& p) {
    p.setup(point, heading);
    p.setInfluence(interpolation, 0.25f);
    // A fixed 4 s whatever the distance. SIDE_ENTER waits exactly that long before its next state,
    // SIDE_WITHDRAW a second more.
    p.setDuration(4.0);
  });
}

void BossHenterprise::startJolt(float amplitude, float cycleRate, float decayRate) {
  BossHenterpriseFile::startNav<NavOscillate>(navigator,
                                              [&](NavOscillate& o) { o.setup(amplitude, cycleRate, decayRate, 0.0f); });
}

void BossHenterprise::startSweep(float f, int32_t curves, float speed) {
  namespace F = BossHenterpriseFile;
  const float hw = halfWidth(), hh = halfHeight();
  const float sx = float(faceSignX), sy = float(faceSignY);
  // The coordinate on the facing axis is 256 outside the field, the other is 0. From the top with
  // hw = 1000 and f = 0.5, the curve's corners are (500, hh + 256) and (-500, hh + 256), so its
  // box is a line beside the edge.
  const float lineX = (hw + 256.0f) * sx, lineY = (hh + 256.0f) * sy;
  for (int32_t n = 0; n < curves; ++n)
    F::startNav<NavGotoCurve>(navigator, [&](NavGotoCurve& c) {
      c.setup(speed, false, lineX + f * hw * sy, lineY + f * hh * sx, lineX - f * hw * sy, lineY - f * hh * sx, speed);
    });
  // The forward path's first vertex becomes where the curve left the boss,
  // leaving along its heading; the dive's vertices come after it: the
  // screen centre, then back out to the waiting point.
  F::startNav<NavGotoBezierForward>(navigator, [&](NavGotoBezierForward& b) {
    b.setup(speed, false, speed);
    b.setPath(V3(lineX, lineY, 0.0f), V3(0.0f, 0.0f, 0.0f));
    b.setPath(V3(0.0f, 0.0f, 0.0f), V3(sx, sy, 0.0f));
    // angleOffset + pi/2 points away from the screen's centre: up for the top edge, where the
    // offset is 0, and right for the right edge, where it is -pi/2.
    b.setPath(V3(lineX, lineY, 0.0f), F::along(angleOffset + F::kPi / 2.0f, 1.0f));
  });
}

BossHenterpriseD* BossHenterprise::spawnWreck(bool final) {
  namespace F = BossHenterpriseFile;
  auto* controller = dynamic_cast<GameController*>(currentGameController());
  // This is the one way to a null result, so killIntoRetreat, which has tested the controller
  // itself, uses the wreck unchecked.
  if (!controller) return nullptr;
  auto* wreck = BossSpawn::make<BossHenterpriseD>([&](BossHenterpriseD& d) { d.begin(angleOffset, final); });
  controller->addObject(wreck);
  wreck->navigator->setOrientationMode(0);
  wreck->navigator->setPosition(position, 0.0f, nullptr);
  return wreck;
}

void BossHenterprise::killIntoRetreat(GameObject* killer) {
  namespace F = BossHenterpriseFile;
  // The qualified name skips virtual dispatch, so an override of local_onKilled can call this
  // method without being entered again.
  BossHenterprise::local_onKilled(killer);
  auto* controller = dynamic_cast<GameController*>(currentGameController());
  if (!controller) return;
  // The atom and the gift come before the client test and so run on each side; the wreck is made
  // by the server alone.
  controller->spawnAtom(nullptr, true);
  // Only the kinds that the planet and the unlockables allow; none, no gift.
  if (const int32_t gift = Enemy::randomGiftKind(true); gift != Enemy::NO_GIFT) controller->spawnGift(gift, true);
  ClientScope client;
  if (client.bActive) return;
  // The burning ship flies slowly back to where the boss came from and is
  // removed there.
  const V3 home = sideStart();
  BossHenterpriseD* wreck = spawnWreck(false);
  F::startNav<NavGotoPoint>(wreck->navigator, [&](NavGotoPoint& p) { p.setup(50.0f, false, home); });
  F::startKill(wreck->navigator);
}

V3 BossHenterprise::sideStart() const {
  // One sign is 0, so the point lies on an axis, 550 beyond the edge: (0, -hh - 550) for the
  // bottom.
  return V3(float(faceSignX) * (halfWidth() + 550.0f), float(faceSignY) * (halfHeight() + 550.0f), 0.0f);
}

void BossHenterprise::setFaceSigns(int32_t signX, int32_t signY) {
  faceSignX = signX;
  faceSignY = signY;
  // One sign must be 0 and the other 1 or -1. Top (0, 1) gives 0, bottom (0, -1) gives pi, right
  // (1, 0) gives -pi/2 and left (-1, 0) gives pi/2, so forward points into the screen in all four
  // cases. With neither sign 0 the old angle stays.
  if (faceSignX == 0) angleOffset = float(1 - faceSignY) * BossHenterpriseFile::kPi / 2.0f;
  else if (faceSignY == 0) angleOffset = -float(faceSignX) * BossHenterpriseFile::kPi / 2.0f;
}

void BossHenterprise::tickSideFight(double time, int32_t shotKind, double shotInterval, double& nextShotTime) {
  ClientScope client;
  if (client.bActive || !navigator) return;
  // Idle: nothing running and nothing queued (the moves that a state
  // queues become current only at the navigator's next tick).
  const bool idle = !navigator->currentCommand && !navigator->pFirstChild;
  if (state == SIDE_SWEEP) {
    if (time > nextShotTime) {
      attack(position, shotKind);
      // Counted from now, not from the time the shot was due, so a long frame gives one shot and
      // no burst of late ones. nextShotTime is the caller's and has to outlive the tick.
      nextShotTime = time + shotInterval;
    }
    if (idle) gotoState(SIDE_PAUSE, 0.0);
  } else if (state == SIDE_LEAVE && idle) {
    gotoState(SIDE_CHANGE, 0.0);
  }
}

// The way in is enter, charge, beam, then either the barrage, which goes round SIDE_AIM and
// SIDE_FIRE every 3 s, or the withdrawal and a round of sweep, pause, launches and swarm. Neither
// loop leaves by itself: changeSideStage breaks it with SIDE_LEAVE, which leads through
// SIDE_CHANGE back to SIDE_ENTER. SIDE_SWEEP and SIDE_LEAVE set no timer, because tickSideFight
// ends them when their moves are done.
void BossHenterprise::enterSideState(const SideFight& fight) {
  namespace F = BossHenterpriseFile;
  constexpr int32_t kLaunches = 8;
  const float hw = halfWidth(), hh = halfHeight();
  const float sx = float(faceSignX), sy = float(faceSignY);
  const auto serverAttack = [this](int32_t kind) {
    ClientScope client;
    if (!client.bActive) attack(position, kind);
  };
  switch (state) {
    case SIDE_ENTER:
      startGlide(V3(sx * hw, sy * hh, 0.0f), 0.0f, 3);
      gotoState(SIDE_CHARGE, 4.0);
      break;
    case SIDE_CHARGE:
      serverAttack(ATTACK_CHARGE);
      gotoState(SIDE_BEAM, 2.0);
      break;
    case SIDE_BEAM:
      serverAttack(ATTACK_GREAT_BEAM);
      // A negative barrageStage means no barrage; otherwise it comes only while damageStage equals
      // it.
      gotoState(fight.barrageStage >= 0 && damageStage == fight.barrageStage ? SIDE_AIM : SIDE_WITHDRAW, 4.0);
      break;
    case SIDE_WITHDRAW:
      startGlide(V3(sx * (hw + 256.0f), sy * (hh + 256.0f), 0.0f), angleOffset + F::kPi / 2.0f, 6);
      serverAttack(ATTACK_SWARM);
      gotoState(SIDE_SWEEP, 5.0);
      break;
    case SIDE_SWEEP:
      attackCounter = 0;
      startSweep(fight.sweepBox, fight.sweepCurves, fight.sweepSpeed);
      break;
    case SIDE_PAUSE:
      attackCounter = 0;
      gotoState(SIDE_LAUNCH, 1.0);
      break;
    case SIDE_LAUNCH:
      ++attackCounter;
      // The counter was reset in SIDE_PAUSE, so it runs from 1 to 8: seven entries schedule
      // another launch 0.25 s later and the eighth moves on. The step through SIDE_REENTER, which
      // has no work here, makes coming back to SIDE_LAUNCH a change of state.
      if (attackCounter < kLaunches) {
        gotoState(SIDE_REENTER, 0.0);
        gotoState(SIDE_LAUNCH, 0.25);
      } else {
        gotoState(SIDE_SWARM, 5.0);
      }
      // One rocking of a second at the first launch.
      if (attackCounter == 1) startJolt(9.0f, F::kTwoPi, 1.0f);
      // Sent after the counter was stepped, so an attack that only reads it to pick a pair goes
      // through the four pairs twice in eight launches.
      serverAttack(fight.launchAttack);
      break;
    case SIDE_SWARM:
      serverAttack(ATTACK_SWARM);
      gotoState(SIDE_SWEEP, 5.0);
      break;
    case SIDE_LEAVE:
      startGlide(sideStart(), 0.0f, 2);
      break;
    case SIDE_CHANGE:
      // Comes first because sideStart and angleOffset below depend on the signs.
      updateFaceSigns();
      if (navigator) navigator->local_setPosition(sideStart(), 0.0f, nullptr);
      // The server enters this state in its tick, after the boss took the
      // navigator's pose: the boss is placed and turned (heading 0) at once,
      // as the clients place it in their ticks after the call.
      position = sideStart();
      rotation.z = angleOffset;
      updateXform();
      placePlate();
      if (auto* controller = dynamic_cast<GameController*>(currentGameController()))
        controller->local_setBackgroundDirection(angleOffset + F::kPi / 2.0f, 0.25f);
      gotoState(SIDE_ENTER, 2.0);
      break;
    case SIDE_AIM:
      attackCounter = 0;
      // Each offset lies within 72 degrees of forward: a draw of 0.5 gives (0.5 - 1) * 72 = -36
      // degrees. Each side draws them itself, since the attack call carries only the position and
      // the kind.
      for (float& offset : aimOffsets) offset = (F::netF(2.0f) - 1.0f) * 0.4f * F::kPi;
      serverAttack(ATTACK_WARN_ALL);
      gotoState(SIDE_FIRE, 2.0);
      break;
    case SIDE_FIRE:
      serverAttack(ATTACK_TAPER_VOLLEY);
      gotoState(SIDE_AIM, 1.0);
      break;
    default: break;
  }
}

void BossHenterprise::changeSideStage(const SideFight& fight) {
  namespace F = BossHenterpriseFile;
  auto* controller = dynamic_cast<GameController*>(currentGameController());
  if (controller) {
    controller->spawnAtom(nullptr, true);
    for (int n = 0; n < 3; ++n)
      if (const int32_t gift = Enemy::randomGiftKind(true); gift != Enemy::NO_GIFT) controller->spawnGift(gift, true);
    // The type is drawn on every side; the server makes the satellite at
    // its boss's place, which its calls carry to the clients (a client's
    // copy of the boss is a step behind when the hit's call arrives).
    const auto type = int32_t(F::netI(4));
    // Opened after the draw, so that clients use up the same random number although they make no
    // satellite.
    ClientScope client;
    if (!client.bActive) {
      if (Satellite* satellite = Satellite::createSpawned(type, position)) {
        satellite->sendNetPostReplicate();
        satellite->sendNetPostReplicateLate();
        if (controller->satelliteLayer) controller->satelliteLayer->sendAddChild(satellite);
        // The client copies drift in their ticks after the calls; the
        // server's, made by the hit, drifts this frame at once (a satellite
        // drifts once a frame).
        satellite->tick(lastTickTime, controller->timeStep);
      }
    }
  }
  // A negative movingStage sends the boss away at each change of damage stage; otherwise it leaves
  // only at that one.
  if (fight.movingStage < 0 || damageStage == fight.movingStage) gotoState(SIDE_LEAVE, 0.001);
  if (F::bossDrawsHere() && controller) {
    if (auto* stream = dynamic_cast<SoundStream*>(F::bossFindResource(u"soundSuspense"))) GameObject::playStream(stream);
    controller->local_shakeScreen(0.05f, 1.0f);
  }
  // Qualified so that an override which calls changeSideStage is not entered again.
  BossHenterprise::onDamageStageChanged();
}

// The position goes along because AttackFrame has to stand the boss at the same place on each
// side.
void BossHenterprise::attack(V3 at, int32_t kind) { RPC_BossHenterprise_attack::call(this, at, kind); }

void BossHenterprise::onDamageStageChanged() {
  namespace F = BossHenterpriseFile;
  if (!F::bossDrawsHere()) return;
  GameWorld* controller = currentGameController();
  if (!controller) return;
  // Half the arc of the bursts: 31.5 degrees when the boss is at the top or bottom, 18 at the left
  // or right.
  const float a = (faceSignX == 0 ? 0.35f : 0.2f) * F::kPi / 2.0f;
  const float lo = 3.0f * F::kPi / 2.0f - a, hi = 3.0f * F::kPi / 2.0f + a;
  for (int i = 0; i < 6; ++i) {
    // The random numbers in this loop come from the local source: undrawn sides have already
    // returned, so draws from the shared one would put the sides out of step.
    QelBase* layer = (gameRandomNext() & 1u) ? controller->underlayLayer : controller->effectLayer;
    const float theta = lo + (hi - lo) * float(i) / 5.0f;
    // A circle of radius 700 around a point 600 above the boss's origin: its lowest point is (0,
    // -100), and 31.5 degrees along it is about (366, 3), so the bursts follow a shallow curve
    // across the boss.
    const V3 at = local2world(V3(700.0f * std::cos(theta), 700.0f * std::sin(theta) + 600.0f, 0.0f));
    const float u = gameRandomFloat();
    const float angle = angleOffset + theta;
    const int count = int(std::floor(5.0f + 5.0f * u));
    if (!layer) continue;
    layer->addChild(new SmokeBurst(count, at, 10.0f, 200.0f + 300.0f * u, angle, F::kPi / 4.0f, 1.0f, 4.0f + 4.0f * u,
                                   0x80000080u, 0xFF0000FFu, 0x8000FFFFu, nullptr, nullptr, nullptr, 0.75, 1.5));
    layer->addChild(new SparkEffect(count, at, 100.0f, 400.0f + 400.0f * u, angle, F::kPi, 0xFF0080FFu, 4.0f, 2.0));
    layer->addChild(new ParticleGroup(ParticleGroup::debris, 7, 4, at, angle, F::kPi / 2.0f, 300.0f, 600.0f, 1.0f,
                                      2.0f, false, 0.5, 0.0));
  }
  if (auto* sound = dynamic_cast<Sound*>(F::bossFindResource(u"explosionBoss"))) playSoundAt(sound, position, -0.5f, -0.5f);
  if (auto* stream = dynamic_cast<SoundStream*>(qelCore && qelCore->pResourceManager
                                                    ? qelCore->pResourceManager->find(false, u"soundSuspense")
                                                    : nullptr))
    GameObject::playStream(stream);
  controller->local_shakeScreen(0.05f, 1.0f);
}
