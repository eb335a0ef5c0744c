#pragma once
// A float that moves from a start to a target along one of the easing curves,
// driven by a progress that grows by a rate per second; optionally an angle in
// radians, kept within 0 to 2 pi and turned the shorter way. Owners hold it as
// a member, tick it from their own tick and replicate it from their own state.
// It has no property form: it travels only through its state.

#include <cstdint>

#include "object/QelBase.h"

class InterpolatedValue : public QelBase {
 public:
  // The single-precision constants that every curve and every angle uses.
  static constexpr float HALF_PI = 1.5707964f;
  static constexpr float PI = 3.1415927f;
  static constexpr float THREE_HALF_PI = 4.712389f;
  static constexpr float TWO_PI = 6.2831855f;
  static constexpr int32_t TYPE_COUNT = 18;

  // Clamped, at rest at 0.
  InterpolatedValue(float rate, int32_t type, bool bAngle = false);

  // The curve's value between a (u = 0) and b, for curves 0 to 17; any other
  // type is fatal. Which steps run in single and which in double precision is
  // fixed, so that every machine computes the same bits.
  static float interpolate(int32_t type, float a, float b, float u);
  // x reduced to 0 .. 2 pi: the remainder by 2 pi with the sign of x, plus
  // 2 pi when x is negative.
  static float wrapAngle(float x);

  // Advances the progress and recomputes the value. Neither the state machine
  // nor any children are ticked.
  void tick(double time, double delta) override;
  // Starts a move from the current value; a rate of 0 or less keeps the rate.
  // An angle target is wrapped and shifted by 2 pi so that the move takes the
  // shorter way (the target is wrapped back when the move ends).
  void setTarget(float target, float rate);
  // Jumps to a value (wrapped for an angle) and rests there.
  void set(float v);

  // The child list, then rate, from, to and t as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // The state, then the curve type as a signed varint. A received type outside
  // the curves puts the packet into its error state and keeps the old type.
  virtual void netSerializeWithType(Packet& packet);
  // Not supported: fatal after the base's properties.
  void addPropertiesTo(PropertyContainer& container) override;

  float value = 0.0f;
  float rate;
  int32_t type;
  bool bClamp = true;
  bool bAngle;
  float from = 0.0f;
  float to = 0.0f;
  float t = 0.0f;
};

// v mapped linearly from in0 .. in1 onto out0 .. out1, in single precision,
// without clamping.
float mapRange(float v, float in0, float in1, float out0, float out1);
