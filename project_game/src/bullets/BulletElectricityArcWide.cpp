/*
 * Turns an electric arc while it lives by driving its heading from an interpolated sweep. The
 * launch sets up the arc and then starts the sweep; each tick steps the sweep before the arc, and
 * the sweep's state follows the arc's in the packet.
 */
#include "bullets/BulletElectricityArcWide.h"

#include "rpc/BulletElectricityArcWideRPCTable.h"

QEL_REGISTER_CLASS(BulletElectricityArcWide, BulletElectricityArc, QEL_FACTORY(BulletElectricityArcWide));

const BulletElectricityArc::Variant BulletElectricityArcWide::variants[2] = {
    // sound, skin, pitch, envelope, scroll, length, amplitude, width, scale
    {"BulletElectricityArcWide", nullptr, nullptr, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    {"BulletElectricityArcWide1", u"beam2b", u"electroBeam1:1", 1.0f, 0.75f, 4.0f, 1600.0f, 3.0f, 0.0f, 2.0f},
};

template class BulletVariant<BulletElectricityArcWide, 1>;

BulletElectricityArcWide::BulletElectricityArcWide() : sweep(0.0f, kSweepEasing, true) {}

void BulletElectricityArcWide::tick(double time, double delta) {
  // Stepped first so that the arc's hit test uses this tick's heading, not the previous one.
  followSweep(sweep, time, delta);
  BulletElectricityArc::tick(time, delta);
}

void BulletElectricityArcWide::netSerializeState(Packet& packet) {
  BulletElectricityArc::netSerializeState(packet);
  sweep.netSerializeState(packet);
}

void BulletElectricityArcWide::local_launchWide(QelBase* newAnchor, V3 at, float angle, float endAngle,
                                                double newRate, double newFadeFraction) {
  local_launch(newAnchor, at, angle, newRate, newFadeFraction);
  // startSweep is handed only the angles, so the life's rate must already have been set by
  // local_launch.
  startSweep(sweep, angle, endAngle);
}
