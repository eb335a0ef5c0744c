#pragma once
// The force field: a ring around the beam's position that grows to its full
// radius over the fade-in and shrinks again over the fade-out, hitting every
// tick the first live ship sphere that reaches into its current radius.
// Where it is shown its texture scrolls round the ring and the ring waves.
// BulletForceField1 to BulletForceField3 differ only in their constants.

#include <cstdint>

#include "bullets/BeamBullet.h"
#include "bullets/BulletVariant.h"

class MeshSkin;
class Quad;
class Sound;

class BulletForceField : public BeamBullet {
  QEL_DECLARE_CLASS(BulletForceField)

 public:
  static constexpr int32_t kColumnsDetailed = 64;
  static constexpr int32_t kColumnsPlain = 32;
  static constexpr int32_t kRows = 6;
  static constexpr float kWaveRate = 4.0f;
  static constexpr float kWaveAmplitude = 10.0f;

  struct Variant {
    const char* className;
    const char16_t* sound;
    const char16_t* refQuad;
    float soundPitch, scrollSpeed, thickness;
  };
  // Rows 1 to 3 are BulletForceField1 to BulletForceField3.
  static const Variant variants[4];

  BulletForceField();
  void applyVariant(const Variant& variant);

  // The life; on the server the hit within the current radius and the end;
  // elsewhere the sound's fade-out and the ring.
  void tick(double time, double delta) override;
  // GameObject's, then radius and the life as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // The mesh: 64 x 6 knots at high detail, else 32 x 6.
  void netPostReplicate() override;

  virtual void local_launch(QelBase* newAnchor, V3 at, float newRadius, double newRate, double newFadeFraction);
  // The sender.
  void launch(QelBase* newAnchor, V3 at, float newRadius, double newRate, double newFadeFraction);

  // The current radius: radius x the eased size.
  float currentRadius() const;
  MeshSkin* ringSkin() const;

  Sound* classprop_pSound = nullptr;
  Quad* classprop_pRefQuad = nullptr;
  float classprop_soundPitch = 1.0f;
  float classprop_scrollSpeed = 0.0f;
  float classprop_thickness = 1.0f;
  float radius = 0.0f;
};

using BulletForceField1 = BulletVariant<BulletForceField, 1>;
using BulletForceField2 = BulletVariant<BulletForceField, 2>;
using BulletForceField3 = BulletVariant<BulletForceField, 3>;
