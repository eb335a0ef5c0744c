#pragma once
// The poses of the two launch arms: by pose 1 to 3 the angles of the root,
// second and third joint, in radians.

#include <array>
#include <cstdint>

class CrabTentacle5Launch;

class CrabTentacle5LaunchPoses {
 public:
  using Pose = std::array<float, 3>;
  using Poses = std::array<Pose, 3>;
  static const Poses kLower;
  static const Poses kUpper;

  // The arm's aim at the pose's angles (the root's first), 0 beyond the
  // third joint, at the arm's swing rate; a pose outside 1 to 3 does nothing.
  static void swing(CrabTentacle5Launch& arm, const Poses& poses, int32_t pose);
};
