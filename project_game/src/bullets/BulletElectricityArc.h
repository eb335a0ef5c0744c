#pragma once
// The electric arc: a jagged bolt along a straight line from the beam's
// position along its heading. It hits the first live ship sphere that
// touches its band, only in the hold of its life; where it is shown it
// crackles with an intensity that follows the fades. BulletElectricityArc1
// and BulletElectricityArc2 differ only in their constants.

#include <cstdint>

#include "bullets/BeamBullet.h"
#include "bullets/BulletVariant.h"

class ElectricityArcSkin;
class Quad;
class Sound;

class BulletElectricityArc : public BeamBullet {
  QEL_DECLARE_CLASS(BulletElectricityArc)

 public:
  static constexpr int32_t kKnotsDetailed = 16;
  static constexpr int32_t kKnotsPlain = 8;

  struct Variant {
    const char* className;
    const char16_t* sound;
    const char16_t* refQuad;
    float soundPitch, envelope, scrollSpeed, length, amplitude, width, scale;
  };
  // Rows 1 and 2 are BulletElectricityArc1 and BulletElectricityArc2.
  static const Variant variants[3];

  BulletElectricityArc();
  void applyVariant(const Variant& variant);

  // The life; on the server the hit in the hold and the end; elsewhere the
  // sound's fade-out and the crackle.
  void tick(double time, double delta) override;
  // GameObject's, then the life.
  void netSerializeState(Packet& packet) override;
  // The arc skin: 16 knots at high detail, else 8.
  void netPostReplicate() override;

  virtual void local_launch(QelBase* newAnchor, V3 at, float angle, double newRate, double newFadeFraction);

  // The arc skin, once built.
  ElectricityArcSkin* arcSkin() const;

  Sound* classprop_pSound = nullptr;
  Quad* classprop_pRefQuad = nullptr;
  float classprop_soundPitch = 1.0f;
  float classprop_envelope = 0.0f;
  float classprop_scrollSpeed = 0.0f;
  float classprop_length = 0.0f;
  float classprop_amplitude = 1.0f;
  float classprop_width = 0.0f;
  float classprop_scale = 1.0f;

 private:
  // Each knot's orbit as shape laid it, which the intensity scales.
  float shapedRadius[32] = {};
};

using BulletElectricityArc1 = BulletVariant<BulletElectricityArc, 1>;
using BulletElectricityArc2 = BulletVariant<BulletElectricityArc, 2>;
