#pragma once
// The base of everything that is drawn and of every game object: a place in
// the world (position, rotation, two scales and two free matrices), a skin, a
// colour, the world transform and its inverse, a bounding sphere, visibility
// against the current camera, point and sphere tests, and the render step
// that hands the object to its skin.
//
// World transform, with identity pre- and post-matrices: translate by minus
// the skin's origin, scale (by scaleMode), rotate (roll, pitch, yaw), scale by
// scale2, translate by position. The whole is preXform x that x postXform.
//
// render draws the object only, not its children: a class with visible
// children calls QelBase::render from its own render.
//
// QelBase's bDecoration is the flag that keeps an object out of the
// visibility test (always visible) and out of every hit and sphere test.

#include <cstdint>

#include "base/Matrix4.h"
#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class Skin;

class Renderable : public QelBase {
  QEL_DECLARE_CLASS(Renderable)

 public:
  // No skin, unit scales, identity matrices, opaque white, zero bounds. Nothing
  // is computed before the first updateXform.
  Renderable();
  // Releases the skin when the object owns it.
  ~Renderable() override;

  // Visibility update, then (when visible) the texture stages, the world
  // transform, the skin's draw and the debug drawing.
  void render() override;
  // False for decorations and objects without an inverse; else the hit test of
  // the mouse point that the nearest enclosing screen keeps.
  bool isMouseInside() override;
  // The stored form; reading it recomputes the transform and the bounds.
  void netSerialize(Packet& packet) override;
  // QelBase's, then "collisionSensitivity", "position", "rotation", "scale",
  // "color" and, for a shared skin, "pSkin" (a resource).
  void addPropertiesTo(PropertyContainer& container) override;

  // Texture stage 0 selects the texel alone where the colour is white (and the
  // alpha where it is opaque), else modulates it by the texture factor.
  virtual void setupTextureStages();
  // m x S1 (scale by scaleMode) x R (yaw-pitch-roll) x S2 (scale2), then adds
  // position to the translation row. Identity steps are skipped.
  virtual void buildLocalMatrix(Matrix4& m);
  // xform from preXform, the skin's origin, the local matrix and postXform;
  // invXform too when bHasInvXform.
  virtual void calcXform();
  // The bounding sphere: the skin's centre and corner through xform (the
  // object's origin and radius 0 without a skin).
  virtual void calcBounds();
  // bVisible: the bounding sphere against the current screen's camera.
  virtual void updateVisibility();
  // The skin's exact point test of a world point.
  virtual bool hitTest(V3 worldPoint);
  // Strict sphere tests with squared distances.
  virtual bool isPointInsideBounds(V3 point, float factor);
  virtual bool isPointInsideCollisionBounds(V3 point);
  // Two spheres that only touch do not collide. Counted.
  virtual bool collide(Renderable* other);
  // Point mapping through the skin's hooks and the transform.
  virtual V3 local2world(V3 localPoint);
  virtual V3 world2local(V3 worldPoint);
  // Brings the transform and the bounds up to date; every setter ends in it.
  virtual void updateXform();
  virtual void setScaleXY(float s);
  virtual void setScale2(V3 s);
  virtual V3& getScale2();
  virtual void setScale2XY(float s);
  virtual void setPreXform(const Matrix4& m);
  virtual void setPostXform(const Matrix4& m);

  void setPosition(float x, float y, float z);
  void setScale(float x, float y, float z);
  // Updates the transform only when the skin changes.
  void setSkin(Skin* skin);
  V3& getPosition() { return position; }
  // Replaces each member whose argument is not null (a null skin keeps the
  // current one), then one updateXform.
  void set(Skin* skin, const V3* pPosition, const V3* pRotation, const V3* pScale, const Matrix4* pre,
           const Matrix4* post);

  Matrix4 xform;
  Matrix4 invXform;
  V3 boundsCentre;
  UColor color = 0xFFFFFFFF;
  float boundsRadius = 0.0f;
  float collisionSensitivity = 1.0f;
  bool bNoRender = false;
  bool bOwnsSkin = false;
  bool bHasInvXform = false;
  // Left out of the debug outlines (the focus outline and bit 0x08): a
  // strip laid along a long path, whose outline would cross the screen.
  bool bNoDebugOutline = false;
  Matrix4 preXform;
  Matrix4 postXform;
  Skin* pSkin = nullptr;
  V3 position;
  V3 rotation;
  V3 scale{1.0f, 1.0f, 1.0f};
  V3 scale2{1.0f, 1.0f, 1.0f};
  // 0 plain, 1 aspect-corrected, 2 pixel-scaled; other values act as 0.
  int32_t scaleMode = 0;
  int32_t xformFrame = -1;

  // Set while xform has no inverse (a scale passing through zero): invXform
  // keeps its last value and the object is not hit-testable. The first such
  // transform of a run is logged; this tells whether that has happened.
  bool bSingularXform = false;
  static bool bSingularXformLogged;

 private:
  // The collision circle (debug bit 0x10) and the bounds circle with its cross
  // (0x20), in world space.
  void drawDebugCircles();
};
