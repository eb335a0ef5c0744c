/*
 * Computes the distance from the time alone, in closed form, so calls may come in any order.
 */
#include "world/AcceleratedTravel.h"

#include <cmath>

float calcAcceleratedTravel(double t, float D, float v, float a, bool* bArrived) {
  if (bArrived) *bArrived = false;
  const float tb = v / a;
  const float db = 0.5f * a * tb * tb;
  // With v = 10, a = 5 and D = 30, braking takes 2 seconds over 10 units, leaving 20 to cruise;
  // arrival is at t = 4.
  const float rest = D - db;
  if (rest > 0.0f) {
    if (v * float(t) <= rest) return v * float(t);
    float u = float(t) - rest / v;
    if (u >= tb) {
      if (bArrived) *bArrived = true;
      u = tb;
    }
    return rest + v * u - 0.5f * a * u * u;
  }
  // Too short to brake from v: it brakes from the start, at a lower initial speed.
  const float T = std::sqrt(2.0f * D / a);
  float s = float(t) / T;
  if (s >= 1.0f) {
    if (bArrived) *bArrived = true;
    s = 1.0f;
  }
  if (s < 0.0f) s = 0.0f;
  return D * (1.0f - (1.0f - s) * (1.0f - s));
}
