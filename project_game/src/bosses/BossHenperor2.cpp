/*
 * Runs the fight as a chain of timed states on top of the inherited body. local_construct parks
 * the boss below the field and schedules the entrance; the server's tick ends that state when the
 * navigator has no work left, and from then on each state schedules the next as it is entered. The
 * warning state draws beamAngle, which local_attack reads first for the warning lines and again
 * for the beams two seconds later, so nothing may change it in between. Attacks start on the
 * server, and their call carries the boss's position.
 */
#include "bosses/BossHenperor2.h"
#include "bosses/BossSpawn.h"

#include "audio/Sound.h"
#include "base/LogicalScreen.h"
#include "bullets/BulletForceField.h"
#include "bullets/BulletTaperWide.h"
#include "engine/ResourceManager.h"
#include "fx/ArcEffect.h"
#include "fx/ArcQuad.h"
#include "fx/EffectRules.h"
#include "fx/EnergyPull.h"
#include "nav/NavDelay.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "rpc/BossHenperor2RPCTable.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/Wave.h"

QEL_REGISTER_CLASS(BossHenperor2, BossHenperor, QEL_FACTORY(BossHenperor2));

namespace BossHenperor2File {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr float kEntranceSpeed = 100.0f;
constexpr float kEntranceTangent = 200.0f;
constexpr int32_t kEntranceEasing = 6;
constexpr double kEntrancePause = 1.0;
constexpr float kFieldRadius = 310.0f;
constexpr double kFieldRate = 0.2;
constexpr double kFieldFraction = 0.25;
constexpr double kBeamRate = 0.5;
constexpr double kBeamFraction = 0.25;
constexpr double kWarningLife = 2.0;
constexpr UColor kWarningColour = 0xFFFF0000u;
constexpr int32_t kRemarkChoices = 3;

// The sides get equal values only while they make the same draws in the same order. Without a role
// the result is 0.
float netF(float max) { return THEROLE ? THEROLE->netRandom.getF(max) : 0.0f; }
uint32_t netI(uint32_t n) { return THEROLE ? THEROLE->netRandom.getI(n) : 0u; }

}  // namespace BossHenperor2File

namespace H2 = BossHenperor2File;

BossHenperor2::BossHenperor2() {
  reserved = 0;
  beamAngle = 0.0f;
}

float BossHenperor2::playfieldHeight() {
  const GameWorld* controller = currentGameController();
  if (!controller) return 0.0f;
  const GameWorld::Rect r = controller->getPlayfieldRect();
  return r.top - r.bottom;
}

void BossHenperor2::tick(double time, double delta) {
  // Stored before the body's tick so that an attack started during it can step its shots with this
  // frame's time.
  lastTickTime = time;
  BossHenperor::tick(time, delta);
  ClientScope client;
  if (client.bActive || state != STATE_ENTRANCE || !navigator) return;
  // Idle: nothing running and nothing queued.
  if (!navigator->currentCommand && !navigator->pFirstChild) gotoState(STATE_FORCE_FIELD, 0.0);
}

void BossHenperor2::netSerializeState(Packet& packet) {
  BossHenperor::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float time = float(timeInState);
  packet.doFloat16(&time);
  if (!packet.isWriting()) timeInState = time;
  packet.doVarInt(&reserved);
  packet.doFloat16(&beamAngle);
}

void BossHenperor2::local_construct() {
  BossHenperor::local_construct();
  if (navigator) navigator->local_setPosition(V3(0.0f, -playfieldHeight(), 0.0f), 0.0f, nullptr);
  gotoState(STATE_ENTRANCE, kEntranceDelay);
}

// State entry runs on every side, and attack sends a call to them all, so a client must not send
// one too.
void BossHenperor2::serverAttack(int32_t kind) {
  ClientScope client;
  if (!client.bActive) attack(position, kind);
}

void BossHenperor2::startEntrance() {
  const float h = playfieldHeight();
  auto* path = BossSpawn::make<NavGotoBezier>([](NavGotoBezier& p) { p.setSpeed(H2::kEntranceSpeed, false); });
  path->setCurve(H2::kEntranceEasing);
  path->setPath(V3(0.0f, -h, 0.0f), V3(0.0f, H2::kEntranceTangent, 0.0f));
  path->setPath(V3(0.0f, 0.0f, 0.0f), V3(0.0f, H2::kEntranceTangent, 0.0f));
  if (navigator) navigator->startCommand(path);
  // The pause waits behind the rise in the navigator, which is therefore not idle until both are
  // over, and tick holds the entrance state until then.
  auto* pause = BossSpawn::make<NavDelay>([](NavDelay& d) { d.setup(H2::kEntrancePause); });
  if (navigator) navigator->startCommand(pause);
}

void BossHenperor2::startCharge() {
  // Both numbers are drawn before the first return, so a side without a GameController uses up as
  // many draws as the others. The offset is added to a key, so the remarks need consecutive keys.
  const int32_t remark = Wave::textKey(u"BUBBLEHENPEROR1") + int32_t(H2::netI(H2::kRemarkChoices));
  const float direction = H2::netF(H2::kTwoPi);
  auto* controller = dynamic_cast<GameController*>(currentGameController());
  if (!controller) return;
  {
    // The ship's remark is the server's call, which reaches the client.
    ClientScope client;
    if (!client.bActive) controller->makePlayerSay(remark, UString(), 0.0);
  }
  controller->local_setBackgroundDirection(direction, 0.25f);
  if (!drawsHere()) return;
  if (controller->underlayLayer)
    controller->underlayLayer->addChild(new EnergyPull(position, 0xC0FF0000u, 0xC0FF4000u, 2.0, 6.0, 1.0, 4.0f));
  if (auto* sound = dynamic_cast<Sound*>(qelCore && qelCore->pResourceManager
                                             ? qelCore->pResourceManager->find(false, u"chargeWarning1")
                                             : nullptr))
    playSoundAt(sound, position, -0.75f, -0.75f);
}

void BossHenperor2::local_onStateChange() {
  switch (state) {
    case STATE_ENTRANCE:
      startEntrance();
      break;
    case STATE_FORCE_FIELD:
      serverAttack(ATTACK_FORCE_FIELD);
      gotoState(STATE_WARNING, 6.0);
      break;
    case STATE_WARNING:
      // A quarter turn is wider than the 72 degrees between two beams, so the star can take any
      // orientation.
      beamAngle = H2::netF(H2::kPi / 2.0f);
      serverAttack(ATTACK_WARNING_STAR);
      // This delay equals kWarningLife, so the lines end as the beams begin.
      gotoState(STATE_BEAMS, 2.0);
      break;
    case STATE_BEAMS:
      serverAttack(ATTACK_BEAMS);
      gotoState(STATE_CHARGE, 2.0);
      break;
    case STATE_CHARGE:
      startCharge();
      gotoState(STATE_FORCE_FIELD, 4.0);
      break;
    default: break;
  }
}

void BossHenperor2::local_attack(V3 at, int32_t kind) {
  GameWorld* controller = currentGameController();
  // A beam fired on the server in the boss's tick comes after the shot
  // layer's tick of the frame, while a client launches it before its own
  // tick: the server's copy makes that frame's step at once.
  const auto launched = [&](Renderable* shot) {
    if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(shot);
    if (controller) controller->tickLaunchedNow(shot, lastTickTime);
  };
  const auto angleOf = [this](int i) { return float(i) * H2::kTwoPi / float(kBeams) + beamAngle; };
  switch (kind) {
    case ATTACK_FORCE_FIELD:
      launched(BossSpawn::make<BulletForceField1>([&](BulletForceField1& field) {
        field.launch(this, at, H2::kFieldRadius, H2::kFieldRate, H2::kFieldFraction);
      }));
      break;
    case ATTACK_WARNING_STAR: {
      // The lines are one logical screen width long; scaling them by the camera distance keeps
      // them as long on the screen when the camera is farther away.
      const float zoom = controller ? controller->cameraDistance : 1.0f;
      for (int i = 0; i < kBeams; ++i) {
        auto* line = new ArcEffect(EffectRules::findSkin(u"warningBeam:0"), -0.25f);
        line->link.set(this);
        line->followTarget = true;
        line->arcQuad()->setLength(float(kLogicalScreenWidth));
        line->arcQuad()->setAlignment(4);
        line->position = at;
        line->rotation = V3(0.0f, 0.0f, angleOf(i));
        line->scale = V3(zoom, zoom, zoom);
        line->life = H2::kWarningLife;
        line->color = H2::kWarningColour;
        line->updateXform();
        // A layer takes the line over; with none, it has to be deleted here.
        if (controller && controller->underlayLayer) controller->underlayLayer->addChild(line);
        else delete line;
      }
      break;
    }
    case ATTACK_BEAMS:
      for (int i = 0; i < kBeams; ++i) {
        const float angle = angleOf(i);
        launched(BossSpawn::make<BulletTaperWide1>([&](BulletTaperWide1& beam) {
          // The sweep is 2 pi / 5, the gap between beams, so together they cover the full circle.
          // A change of kBeams needs a new kBeamSweep.
          beam.launchWide(this, at, angle, angle + kBeamSweep, kBeamWidth, H2::kBeamRate, H2::kBeamFraction);
        }));
      }
      break;
    default: break;
  }
}

void BossHenperor2::construct() { RPC_BossHenperor2_construct::call(this); }

void BossHenperor2::attack(V3 at, int32_t kind) { RPC_BossHenperor2_attack::call(this, at, kind); }
