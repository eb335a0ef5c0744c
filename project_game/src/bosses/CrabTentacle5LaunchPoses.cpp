/*
 * Holds the angle tables and turns a pose number into one aim call on the arm, made with the swing
 * rate the arm has at that moment.
 */
#include "bosses/CrabTentacle5LaunchPoses.h"

#include <numbers>

#include "bosses/CrabTentacle5Launch.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

const CrabTentacle5LaunchPoses::Poses CrabTentacle5LaunchPoses::kLower = {{
    {kPi / 4.0f, -kPi / 2.0f, -3.0f * kPi / 8.0f},
    {kPi / 4.0f, 5.0f * kPi / 8.0f, kPi / 2.0f},
    {-kPi / 8.0f, -kPi / 2.0f, -kPi / 4.0f},
}};

const CrabTentacle5LaunchPoses::Poses CrabTentacle5LaunchPoses::kUpper = {{
    {3.0f * kPi / 8.0f, -kPi / 2.0f, -kPi / 4.0f},
    {kPi / 2.0f, 3.0f * kPi / 4.0f, kPi / 4.0f},
    {kPi / 4.0f, -kPi / 2.0f, -kPi / 4.0f},
}};

void CrabTentacle5LaunchPoses::swing(CrabTentacle5Launch& arm, const Poses& poses, int32_t pose) {
  // Checked first because pose - 1 is the index: pose 2 reads row 1.
  if (pose < 1 || pose > 3) return;
  const Pose& p = poses[size_t(pose - 1)];
  arm.aim(p[0], p[1], p[2], 0.0f, arm.swingRate);
}
