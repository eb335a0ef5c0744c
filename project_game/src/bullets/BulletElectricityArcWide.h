#pragma once
// The wide electric arc: an arc that turns from its start angle to its end
// angle, the shorter way, during exactly its life. BulletElectricityArcWide1
// is the one with constants.

#include "bullets/BulletElectricityArc.h"
#include "object/InterpolatedValue.h"

class BulletElectricityArcWide : public BulletElectricityArc {
  QEL_DECLARE_CLASS(BulletElectricityArcWide)

 public:
  // Row 1 is BulletElectricityArcWide1.
  static const Variant variants[2];

  BulletElectricityArcWide();

  // The sweep's step and the heading it gives, then the arc's tick.
  void tick(double time, double delta) override;
  // The arc's state, then the sweep's.
  void netSerializeState(Packet& packet) override;

  // The arc's launch, then the sweep from the angle to the end angle.
  virtual void local_launchWide(QelBase* newAnchor, V3 at, float angle, float endAngle, double newRate,
                                double newFadeFraction);

  InterpolatedValue sweep;
};

using BulletElectricityArcWide1 = BulletVariant<BulletElectricityArcWide, 1>;
