#pragma once
// A screen's camera: it looks along +z at the plane z = 0, on which the 2D
// world lies, with a horizontal field of view of 90 degrees (the visible
// half-width at depth d in front of the eye is d, the half-height aspect x d).
// With the default eye at z = -screenWidth/2, one unit on the plane is one
// logical screen pixel. The camera supplies the projection and view when its
// screen is drawn, from a pixel-aligned copy of eye and target that tick
// computes; the visibility test of renderables uses the raw eye and target.

#include "base/V3.h"
#include "object/QelBase.h"

struct Matrix4;

class Camera : public QelBase {
  QEL_DECLARE_CLASS(Camera)

 public:
  static constexpr float NEAR_PLANE = 1.0f;
  static constexpr float FAR_PLANE = 1048576.0f;

  // Eye (0, 0, -screenWidth/2), target (0, 0, 0), the logical screen's aspect;
  // then one tick.
  Camera();
  ~Camera() override;

  // Computes alignedEye and alignedTarget: eye and target (x and y truncated
  // to whole units when bSnapToPixels) shifted by the texel alignment, half a
  // back-buffer pixel in logical units. The arguments play no part.
  void tick(double time, double delta) override;
  // The render slot is the camera's apply: sets the device's projection and
  // view from the aligned eye and target.
  void render() override;
  void apply() { render(); }
  // A motion step that the screen runs after its contents each frame; nothing
  // here. Cameras that glide or shake move here.
  virtual void animate(double time, double delta);

  // The matrices that apply sets.
  Matrix4 getProjection() const;
  Matrix4 getView() const;

  V3 eye;
  V3 target;
  // Height over width of the view.
  float aspect = 0.0f;
  // Rotation of the up vector about the view axis, radians.
  float roll = 0.0f;
  bool bSnapToPixels = true;
  V3 alignedEye;
  V3 alignedTarget;

 protected:
  // alignedEye and alignedTarget from eye and target, x and y truncated to
  // whole units first when bSnap.
  void computeAlignedView(bool bSnap);
};
