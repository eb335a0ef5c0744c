#include "enemies/Football.h"

#include <cmath>

#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/SmokeBurst.h"
#include "nav/NavGotoPoint.h"
#include "nav/NavKill.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/BasicLink.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "object/TargetLink.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(Football, Enemy, QEL_FACTORY(Football));

namespace FootballFile {

// The kick point is reached at once; the target lies a tenth of the half
// height below the bottom edge.
constexpr double kPlaceTime = 0.001;
constexpr double kBelowBottom = 1.1;
// The puff: five pieces of grey smoke and white fire, 2 to 4 s.
constexpr int kPuffPieces = 5;
constexpr UColor kPuffSmoke = 0xFF808080u;
constexpr UColor kPuffFire = 0xFFFFFFFFu;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

bool onClient() {
  ClientScope client;
  return client.bActive;
}

Enemy* alive(const TargetLink& link) {
  auto* e = dynamic_cast<Enemy*>(link.get());
  return e && !e->bDead ? e : nullptr;
}

float netRandomF(float range) { return THEROLE ? THEROLE->netRandom.getF(range) : 0.0f; }

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// A command of the kick: registered on this side, its set-up, its
// post-replicate calls, started on the navigator.
template <class T, class Setup>
void startKickCommand(Navigator* navigator, Setup&& setup) {
  T* command = new T;
  if (ReplicationRole::current) ReplicationRole::current->registerObject(command);
  setup(*command);
  command->sendNetPostReplicate();
  command->sendNetPostReplicateLate();
  if (navigator) navigator->startCommand(command);
}

}  // namespace FootballFile

namespace FtF = FootballFile;

Football::Football() : kicker(this) {
  bCountsAsEnemy = false;
  points = kPoints;
  setSkin(EffectRules::findSkin(u"football:0"));
}

Football::~Football() { kicker.set(nullptr); }

V3 Football::kickTarget(float w, float h, float r) {
  return V3(-w / 2.0f + r, float(FtF::kBelowBottom * double(-h / 2.0f)), 0.0f);
}

float Football::kickSpin(V3 s, V3 t) { return -kMostSpin * std::cos(std::atan2(t.y - s.y, t.x - s.x)); }

void Football::tick(double time, double delta) {
  if (!FtF::onClient() && !bDead && state == STATE_WAITING && !FtF::alive(kicker)) {
    RPC_Football_vanish::call(this);
    bDead = true;
    return;
  }
  // The rules and the state machine come first: the server then kicks before
  // the ball's step, as the clients do, which take the kick before their
  // tick, so that every side kicks from where the ball hung in the frame
  // before.
  tickRules(time, delta);
  if (bDead) return;
  if (navigator) navigator->tick(time, delta);
  rotation.z += spinSpeed * float(delta);
  if (navigator) position = navigator->position;
  updateXform();
  steppedFrame = qelCore ? qelCore->frameNumber : -1;
}

void Football::followKicker(const Enemy& newlyPlaced) {
  if (!qelCore) return;
  for (const BasicLink* link = newlyPlaced.incomingLinks.pFirstChild; link; link = link->pNext) {
    auto* ball = dynamic_cast<Football*>(static_cast<const TargetLink*>(link)->pOwner);
    if (!ball || ball->kicker.get() != &newlyPlaced || ball->bDead || ball->state != STATE_WAITING) continue;
    if (ball->steppedFrame != qelCore->frameNumber) continue;
    const Navigator* nav = ball->navigator;
    if (!nav || !nav->previousCommand || nav->currentCommand) continue;
    // A waiting ball rests on its point in the kicker's frame.
    ball->navigator->position = nav->previousCommand->getPosition();
    ball->position = ball->navigator->position;
    ball->updateXform();
  }
}

void Football::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float age = float(timeInState);
  packet.doFloat16(&age);
  QelBase* k = kicker.get();
  packet.doPointer2(&k);
  float x = kickOffset.x, y = kickOffset.y;
  packet.doFloat16(&x);
  packet.doFloat16(&y);
  if (packet.isWriting() || packet.hasError()) return;
  timeInState = double(age);
  kicker.set(dynamic_cast<Enemy*>(k));
  kickOffset = V3(FtF::finiteOr0(x), FtF::finiteOr0(y), 0.0f);
}

void Football::local_onStateChange() {
  if (state != STATE_KICKED) return;
  float w = 0.0f, h = 0.0f;
  if (const GameWorld* GC = currentGameController()) {
    const GameWorld::Rect r = GC->getPlayfieldRect();
    w = r.right - r.left;
    h = r.top - r.bottom;
  }
  // The kick starts where the ball hangs in the kicker's frame, which is the
  // kicker's transform of the offset as the ball's navigator placed it; a
  // ball whose kicker is gone on this side kicks from there too. The draw is
  // made alike everywhere.
  const V3 s = position;
  const V3 t = kickTarget(w, h, FtF::netRandomF(w));
  FtF::startKickCommand<NavPoint>(navigator, [&](NavPoint& c) {
    c.setup(s, 0.0f);
    c.setDuration(FtF::kPlaceTime);
  });
  FtF::startKickCommand<NavGotoPoint>(navigator, [&](NavGotoPoint& c) { c.setup(kKickSpeed, false, t); });
  FtF::startKickCommand<NavKill>(navigator, [](NavKill&) {});
  if (!FtF::onServer()) {
    spinSpeed = kickSpin(s, t);
    ObstacleRules::playAt(u"footballKick", position, 0.0f, 0.25f);
  }
}

void Football::showPuff() {
  if (FtF::onServer()) return;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer) {
    const float r = boundsRadius;
    GC->effectLayer->addChild(new SmokeBurst(FtF::kPuffPieces, position, 0.5f * r, 1.5f * r, 0.0f, EffectRules::kTwoPi,
                                             0.25f, 0.5f, 0u, FtF::kPuffSmoke, FtF::kPuffFire, nullptr, nullptr,
                                             nullptr, 1.0 / 2.0, 1.0 / 4.0));
  }
  ObstacleRules::playUnpanned(u"pop");
}

void Football::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  showPuff();
}

void Football::local_vanish() { showPuff(); }

void Football::local_construct(Enemy* newKicker, double delay, V3 offset) {
  Enemy::local_construct();
  kicker.set(newKicker);
  kickOffset = offset;
  local_setHealth(kHealth, -1);
  ObstacleRules::addHitSphere(*this, V3{}, kSphereRadius);
  gotoState(STATE_WAITING, 0.0);
  gotoState(STATE_KICKED, delay);
}

void Football::construct(Enemy* newKicker, double delay, V3 offset) {
  RPC_Football_construct::call(this, newKicker, delay, offset);
}

void local_Football_construct(Football* target, QelBase* newKicker, double delay, V3 offset) {
  const double d = std::isfinite(delay) ? delay : 0.0;
  const V3 o(FtF::finiteOr0(offset.x), FtF::finiteOr0(offset.y), 0.0f);
  target->local_construct(dynamic_cast<Enemy*>(newKicker), d, o);
}
