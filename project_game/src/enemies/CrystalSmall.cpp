#include "enemies/CrystalSmall.h"

#include <bit>
#include <cmath>

#include "base/Easing.h"
#include "enemies/ObstacleRules.h"
#include "gfx/Skin.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/CrystalSmallRPCTable.h"

QEL_REGISTER_CLASS(CrystalSmall, Crystal, QEL_FACTORY(CrystalSmall));

namespace CrystalSmallFile {

// Easing out while it grows, in while it retracts.
constexpr int kGrowEase = 3;
constexpr int kRetractEase = 2;

bool onServer() {
  ClientScope client;
  return !client.bActive;
}

void rawFloat(Packet& packet, float& v) {
  uint32_t bits = std::bit_cast<uint32_t>(v);
  packet.doU32(&bits);
  v = std::bit_cast<float>(bits);
}

void float16OfDouble(Packet& packet, double& v) {
  float f = float(v);
  packet.doFloat16(&f);
  v = double(f);
}

}  // namespace CrystalSmallFile

namespace CsF = CrystalSmallFile;

CrystalSmall::CrystalSmall() {
  bCountsAsEnemy = false;
  pointsPerStage = 1;
  points = 1;
  if (Skin* first = ObstacleRules::requireSkin(u"crystal:0")) length = first->width;
}

V3 CrystalSmall::hiddenPosition() const {
  const float l = crystalScale * length;
  return basePosition - V3(std::cos(heading), std::sin(heading), 0.0f) * l;
}

float CrystalSmall::slideProgress(double timeInState, double duration) {
  if (!(duration > 0.0) || !std::isfinite(duration)) return 1.0f;
  const double t = timeInState / duration;
  if (!(t > 0.0)) return 0.0f;
  return t >= 1.0 ? 1.0f : float(t);
}

void CrystalSmall::placeSlide(bool server) {
  if (state == STATE_GROW) {
    const float t = slideProgress(timeInState, growTime);
    position = ease(hiddenPosition(), basePosition, CsF::kGrowEase, t);
    updateXform();
    if (server && t == 1.0f) gotoState(STATE_OUT, 0.0);
  } else if (state == STATE_OUT) {
    position = basePosition;
    updateXform();
  } else if (state == STATE_RETRACT) {
    const float t = slideProgress(timeInState, retractTime);
    position = ease(basePosition, hiddenPosition(), CsF::kRetractEase, t);
    updateXform();
    if (server && t == 1.0f) gotoState(STATE_GONE, 0.0);
  }
}

void CrystalSmall::tick(double time, double delta) {
  // The server changes state in its state machine's step, which starts the
  // new state at 0; a client takes the change before its own tick, whose
  // step then adds the frame's time. The slide is placed after the server's
  // step and before a client's, so that both place it at the same time in
  // the state. A grow that starts with the construct reaches both sides
  // before their first tick: the server's first step does not count it.
  const bool server = CsF::onServer();
  if (server && !bStepped && state == STATE_GROW) timeInState -= delta;
  if (server) {
    bStepped = true;
    tickRules(time, delta);
  }
  placeSlide(server);
  placeBody();
  if (!server) tickRules(time, delta);
}

void CrystalSmall::local_onStateChange() {
  if (state == STATE_OUT)
    gotoState(STATE_RETRACT, stayTime);
  else if (state == STATE_GONE && CsF::onServer())
    bDead = true;
}

void CrystalSmall::netSerializeState(Packet& packet) {
  Crystal::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float age = float(timeInState);
  packet.doFloat16(&age);
  packet.doFloat16(&basePosition.x);
  packet.doFloat16(&basePosition.y);
  basePosition.z = 0.0f;
  CsF::rawFloat(packet, heading);
  CsF::rawFloat(packet, crystalScale);
  packet.doU32(&body.color);
  CsF::float16OfDouble(packet, growTime);
  CsF::float16OfDouble(packet, stayTime);
  CsF::float16OfDouble(packet, retractTime);
  if (packet.isWriting() || packet.hasError()) return;
  timeInState = double(age);
}

void CrystalSmall::netPostReplicate() {
  Crystal::netPostReplicate();
  setScaleXY(crystalScale);
  rotation.z = heading;
  updateXform();
}

void CrystalSmall::local_construct(V3 newBasePosition, float newHeading, float newScale, UColor colour, double delay,
                                   double newGrowTime, double newStayTime, double newRetractTime) {
  Crystal::local_construct();
  basePosition = V3(newBasePosition.x, newBasePosition.y, 0.0f);
  heading = newHeading;
  crystalScale = newScale;
  body.color = colour;
  growTime = newGrowTime;
  stayTime = newStayTime;
  retractTime = newRetractTime;
  gotoState(STATE_GROW, delay);
}

void CrystalSmall::construct(V3 newBasePosition, float newHeading, float newScale, UColor colour, double delay,
                             double newGrowTime, double newStayTime, double newRetractTime) {
  RPC_CrystalSmall_construct::call(this, newBasePosition, newHeading, newScale, colour, delay, newGrowTime,
                                   newStayTime, newRetractTime);
}
