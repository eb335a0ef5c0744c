/*
 * Supplies the lower table to the shared pose code; the pose number is checked there.
 */
#include "bosses/CrabTentacle5LaunchA.h"

#include "bosses/CrabTentacle5LaunchPoses.h"

QEL_REGISTER_CLASS(CrabTentacle5LaunchA, CrabTentacle5Launch, QEL_FACTORY(CrabTentacle5LaunchA));

void CrabTentacle5LaunchA::setPose(int32_t pose) {
  CrabTentacle5LaunchPoses::swing(*this, CrabTentacle5LaunchPoses::kLower, pose);
}
