/*
 * Makes a tapered beam turn while it lives. launchWide sends the call and local_launchWide carries
 * it out: the base launch first, then the sweep from angle to endAngle. After that each tick steps
 * the sweep before the base tick runs, so the base works with the heading of this frame. The
 * sweep's state follows the base's in the packet.
 */
#include "bullets/BulletTaperWide.h"

#include "rpc/BulletTaperWideRPCTable.h"

QEL_REGISTER_CLASS(BulletTaperWide, BulletTaper, QEL_FACTORY(BulletTaperWide));

const BulletTaper::Variant BulletTaperWide::variants[2] = {
    // sound, skin, thickness, scroll, grid, pitch, scale
    {"BulletTaperWide", nullptr, nullptr, 0.0f, 0.0f, false, 1.0f, 1.0f},
    {"BulletTaperWide1", u"beam3", u"electroBeam1:2", 32.0f, 1024.0f, true, 0.5f, 2.0f},
};

// The explicit instantiation gives the variant's static classInfo_ its definition in this source,
// so the class info exists even where nothing else uses the variant.
template class BulletVariant<BulletTaperWide, 1>;

BulletTaperWide::BulletTaperWide() : sweep(0.0f, kSweepEasing, true) {}

void BulletTaperWide::tick(double time, double delta) {
  followSweep(sweep, time, delta);
  BulletTaper::tick(time, delta);
}

void BulletTaperWide::netSerializeState(Packet& packet) {
  BulletTaper::netSerializeState(packet);
  sweep.netSerializeState(packet);
}

void BulletTaperWide::local_launchWide(QelBase* newAnchor, V3 at, float angle, float endAngle, float newSpread,
                                       double newRate, double newFadeFraction) {
  local_launch(newAnchor, at, angle, newSpread, newRate, newFadeFraction);
  startSweep(sweep, angle, endAngle);
}

void BulletTaperWide::launchWide(QelBase* newAnchor, V3 at, float angle, float endAngle, float newSpread,
                                 double newRate, double newFadeFraction) {
  RPC_BulletTaperWide_launchWide::call(this, newAnchor, at, angle, endAngle, newSpread, float(newRate),
                                       float(newFadeFraction));
}
