/*
 * Supplies the upper table to the shared pose code, which sends the aim for the arm.
 */
#include "bosses/CrabTentacle5LaunchB.h"

#include "bosses/CrabTentacle5LaunchPoses.h"

QEL_REGISTER_CLASS(CrabTentacle5LaunchB, CrabTentacle5Launch, QEL_FACTORY(CrabTentacle5LaunchB));

void CrabTentacle5LaunchB::setPose(int32_t pose) {
  CrabTentacle5LaunchPoses::swing(*this, CrabTentacle5LaunchPoses::kUpper, pose);
}
