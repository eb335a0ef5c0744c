#pragma once
// The tapered beam: a cone of light from the beam's position along its
// heading across the whole play field, opening to spread x the eased size.
// It hits the first live ship sphere inside the cone, only in the hold of its
// life; where it is shown its texture streams along it. BulletTaper1 to
// BulletTaper4 differ only in their constants.

#include <cstdint>

#include "bullets/BeamBullet.h"
#include "bullets/BulletVariant.h"
#include "world/FiredTaperBeam.h"

class GridQuad;
class Quad;
class Sound;

class BulletTaper : public BeamBullet, public FiredTaperBeam {
  QEL_DECLARE_CLASS(BulletTaper)

 public:
  // The texture offset runs round in texels.
  static constexpr float kOffsetPeriod = 256.0f;

  struct Variant {
    const char* className;
    const char16_t* sound;
    const char16_t* refQuad;
    float thickness, scrollSpeed;
    bool bGrid;
    float soundPitch, scale;
  };
  // Rows 1 to 4 are BulletTaper1 to BulletTaper4.
  static const Variant variants[5];

  BulletTaper();
  void applyVariant(const Variant& variant);

  // The life; on the server the hit in the hold and the end; elsewhere the
  // sound's fade-out and the cone.
  void tick(double time, double delta) override;
  // GameObject's, then spread and the life as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // beamLength from the play field's diagonal, and the grid quad of 32 x 4
  // cells at high detail (else 8 x 2), or a strip of 16 (else 8) segments.
  void netPostReplicate() override;

  virtual void local_launch(QelBase* newAnchor, V3 at, float angle, float newSpread, double newRate,
                            double newFadeFraction);
  // The sender.
  void launch(QelBase* newAnchor, V3 at, float angle, float newSpread, double newRate,
              double newFadeFraction) override;

  // The diagonal of the play field seen at the camera distance.
  static float playFieldDiagonal(float cameraDistance);
  // The cone's far thickness, in the drawable's units.
  float farThickness() const;

  Sound* classprop_pSound = nullptr;
  Quad* classprop_pRefQuad = nullptr;
  float classprop_thickness = 0.0f;
  float classprop_scrollSpeed = 0.0f;
  bool classprop_bGrid = false;
  bool classprop_bGridKeepAspect = false;
  float classprop_soundPitch = 1.0f;
  float classprop_scale = 1.0f;
  float beamLength = 0.0f;
  float spread = 0.0f;
  float textureOffset = 0.0f;
  // The skin built after spawn: a grid quad or a segmented quad.
  GridQuad* grid = nullptr;
  Quad* strip = nullptr;
};

using BulletTaper1 = BulletVariant<BulletTaper, 1>;
using BulletTaper2 = BulletVariant<BulletTaper, 2>;
using BulletTaper3 = BulletVariant<BulletTaper, 3>;
using BulletTaper4 = BulletVariant<BulletTaper, 4>;
