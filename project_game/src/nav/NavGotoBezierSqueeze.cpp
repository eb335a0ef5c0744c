/*
 * Keeps and replicates two eased pairs beside a route whose movement is left to the base; neither
 * pair changes this command's own pose. A curve number is checked on both ways in: a set-up call
 * with an unknown one is dropped, while a packet read fails.
 */
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/NavigationCalls.h"

#include "object/InterpolatedValue.h"
#include "object/Packet.h"

QEL_REGISTER_CLASS(NavGotoBezierSqueeze, NavGotoBezier, QEL_FACTORY(NavGotoBezierSqueeze));

namespace {

// One eased pair: start and stop as 16-bit floats, then the curve.
void ioEasedPair(Packet& packet, float& start, float& stop, int32_t& interpolation) {
  NavCommand::ioFloat16(packet, start);
  NavCommand::ioFloat16(packet, stop);
  // Read into a local, so that a curve that does not exist fails the packet without replacing the
  // stored one. The start and stop have been written by then.
  int32_t curve = interpolation;
  packet.doVarInt(&curve);
  if (packet.isWriting() || packet.hasError()) return;
  // Curves run from 0 to TYPE_COUNT - 1, so TYPE_COUNT itself is refused.
  if (curve < 0 || curve >= InterpolatedValue::TYPE_COUNT) packet.failRead(u"a formation curve that does not exist");
  else interpolation = curve;
}

} // namespace

void NavGotoBezierSqueeze::netSerializeState(Packet& packet) {
  NavGotoBezier::netSerializeState(packet);
  ioEasedPair(packet, offCenterStart, offCenterStop, offCenterInterpolation);
  ioEasedPair(packet, squeezeStart, squeezeStop, squeezeInterpolation);
}

void NavGotoBezierSqueeze::local_setOffCenter(float start, float stop, int32_t interpolation) {
  // Checked before the first assignment, so a dropped call leaves the old three values together
  // instead of mixing new ends with an old curve.
  if (!acceptCurve(interpolation, u"An off-centre")) return;
  offCenterStart = finiteOrZero(start);
  offCenterStop = finiteOrZero(stop);
  offCenterInterpolation = interpolation;
}

void NavGotoBezierSqueeze::local_setSqueeze(float start, float stop, int32_t interpolation) {
  if (!acceptCurve(interpolation, u"A squeeze")) return;
  // A NaN or infinity becomes 0 here, not the squeeze's default of 1.
  squeezeStart = finiteOrZero(start);
  squeezeStop = finiteOrZero(stop);
  squeezeInterpolation = interpolation;
}

void NavGotoBezierSqueeze::setOffCenter(float start, float stop, int32_t interpolation) {
  RPC_NavGotoBezierSqueeze_setOffCenter::call(this, start, stop, interpolation);
}

void NavGotoBezierSqueeze::setSqueeze(float start, float stop, int32_t interpolation) {
  RPC_NavGotoBezierSqueeze_setSqueeze::call(this, start, stop, interpolation);
}
