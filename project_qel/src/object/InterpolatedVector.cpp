/*
 * Runs one shared progress through InterpolatedValue::interpolate for the three axes, so that they
 * stay in step. Only tick derives value, so after the owner sets new ends or a state is received,
 * value keeps its old contents until the next tick.
 */
#include "object/InterpolatedVector.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"

InterpolatedVector::InterpolatedVector(int32_t type_, float rate_) : rate(rate_), type(type_) {}

void InterpolatedVector::tick(double /*time*/, double delta) {
  t = float(double(rate) * delta + double(t));
  const float u = bClamp ? std::clamp(t, 0.0f, 1.0f) : t;
  value.x = InterpolatedValue::interpolate(type, from.x, to.x, u);
  value.y = InterpolatedValue::interpolate(type, from.y, to.y, u);
  value.z = InterpolatedValue::interpolate(type, from.z, to.z, u);
}

void InterpolatedVector::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doFloat16(&from.x);
  packet.doFloat16(&from.y);
  packet.doFloat16(&to.x);
  packet.doFloat16(&to.y);
  packet.doFloat16(&t);
  // Runs when writing too, so the sender's own z follows the same path as the receiver's.
  from.z = 0.0f;
  to.z = 0.0f;
}

void InterpolatedVector::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  QEL_FATAL(u"Unimplemented.");
}
