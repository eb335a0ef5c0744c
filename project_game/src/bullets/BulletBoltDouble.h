#pragma once
// A two-layer bolt: a BulletBolt with a front layer drawn over it, animated
// from its own sheet at the same phase, placed at the bolt's skin's origin
// and carried by the bolt's world transform. BulletBoltDouble1 and
// BulletBoltDouble2 differ only in their sheets.

#include "bullets/BulletBolt.h"
#include "gfx/Renderable.h"
#include "world/FiredDoubleBolt.h"

class BulletBoltDouble : public BulletBolt, public FiredDoubleBolt {
  QEL_DECLARE_CLASS(BulletBoltDouble)

 public:
  // Rows 1 and 2 are BulletBoltDouble1 and BulletBoltDouble2.
  static const Variant variants[3];

  BulletBoltDouble();
  // BulletBolt's, then the front sheet (fatal when it is missing or empty).
  void applyVariant(const Variant& variant);

  // BulletBolt's tick, then where the game is shown the front layer follows.
  void tick(double time, double delta) override;
  // The bolt as every game object, then the front layer over it.
  void render() override;
  // BulletBolt's, then the front colour's raw 32 bits.
  void netSerializeState(Packet& packet) override;

  // BulletBolt's launch, then the front colour.
  virtual void local_launchDouble(V3 position, float angle, float newSpeed, float newScale, UColor colour,
                                  UColor frontColour);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launchDouble(V3 position, float angle, float newSpeed, float newScale, UColor colour,
                    UColor frontColour) override;

  Texture* frontFrameSheet = nullptr;
  Renderable frontLayer;
};

using BulletBoltDouble1 = BulletVariant<BulletBoltDouble, 1>;
using BulletBoltDouble2 = BulletVariant<BulletBoltDouble, 2>;
