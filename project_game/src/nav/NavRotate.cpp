#include "nav/NavRotate.h"
#include "nav/NavigationCalls.h"

#include <cmath>
#include <numbers>

#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/InterpolatedValue.h"
#include "object/RPCCall.h"

QEL_REGISTER_CLASS(NavRotate, NavCommand, QEL_FACTORY(NavRotate));

void NavRotate::update(double, double delta) {
  sendCorrection();
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  double turned = std::fmod(double(heading) + double(turnRate) * delta, kTwoPi);
  if (turned < 0.0) turned += kTwoPi;
  heading = float(turned);
  // Just below 2 pi rounds up to it in single precision.
  if (heading >= InterpolatedValue::TWO_PI) heading = 0.0f;
}

// The heading that this frame starts from goes out, before the frame's turn:
// a client takes it over from the same frame's payload before its own turn,
// so both sides turn on from the same value. The server keeps the value as
// it travels (half precision).
void NavRotate::sendCorrection() {
  ClientScope scope;
  if (scope.bActive) return;
  const auto* role = dynamic_cast<const NetRole*>(ReplicationRole::current);
  if (!role || !role->bNetTick || role->netTickCount % CORRECTION_STEPS != 0) return;
  heading = Wire::float16Value(heading);
  RPC_NavRotate_setHeading::call(this, heading);
}

void NavRotate::start(V3 startPosition, float startHeading, Navigable*) {
  position = startPosition;
  heading = startHeading;
}

void NavRotate::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioFloat16(packet, turnRate);
}

void NavRotate::local_setup(float rate) { turnRate = finiteOrZero(rate); }

void NavRotate::local_setHeading(float newHeading) { heading = finiteOrZero(newHeading); }

void NavRotate::setup(float rate) { RPC_NavRotate_setup::call(this, rate); }
