#pragma once
// The wide tapered beam: a tapered beam that turns from its start angle to
// its end angle, the shorter way, during exactly its life.
// BulletTaperWide1 is the one with constants.

#include "bullets/BulletTaper.h"
#include "object/InterpolatedValue.h"

class BulletTaperWide : public BulletTaper {
  QEL_DECLARE_CLASS(BulletTaperWide)

 public:
  // Row 1 is BulletTaperWide1.
  static const Variant variants[2];

  BulletTaperWide();

  // The sweep's step and the heading it gives, then the tapered beam's tick.
  void tick(double time, double delta) override;
  // The tapered beam's state, then the sweep's.
  void netSerializeState(Packet& packet) override;

  // The tapered beam's launch, then the sweep from the angle to the end angle.
  virtual void local_launchWide(QelBase* newAnchor, V3 at, float angle, float endAngle, float newSpread,
                                double newRate, double newFadeFraction);
  // The sender.
  void launchWide(QelBase* newAnchor, V3 at, float angle, float endAngle, float newSpread, double newRate,
                  double newFadeFraction);

  InterpolatedValue sweep;
};

using BulletTaperWide1 = BulletVariant<BulletTaperWide, 1>;
