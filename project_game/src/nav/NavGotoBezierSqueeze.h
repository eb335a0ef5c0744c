#pragma once
// A route that shapes a formation: it moves as its base does, and a
// formation grid that follows it reads the off-centre and squeeze values,
// each eased from its start to its stop along the route, to lay its knots.

#include <cstdint>

#include "nav/NavGotoBezier.h"

class NavGotoBezierSqueeze : public NavGotoBezier {
  QEL_DECLARE_CLASS(NavGotoBezierSqueeze)

 public:
  // The route's state, then offCenterStart, offCenterStop (16-bit floats),
  // offCenterInterpolation (signed varint), and the same for the squeeze. A
  // curve that does not exist puts the packet into its error state.
  void netSerializeState(Packet& packet) override;

  // Each stores its three values; a curve that does not exist drops the
  // call with a warning.
  void local_setOffCenter(float start, float stop, int32_t interpolation);
  void local_setSqueeze(float start, float stop, int32_t interpolation);

  // The senders: each runs its call on every side.
  void setOffCenter(float start, float stop, int32_t interpolation);
  void setSqueeze(float start, float stop, int32_t interpolation);

  float offCenterStart = 0.0f;
  float offCenterStop = 0.0f;
  int32_t offCenterInterpolation = 0;
  float squeezeStart = 1.0f;
  float squeezeStop = 1.0f;
  int32_t squeezeInterpolation = 0;
};
