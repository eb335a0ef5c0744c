/*
 * Lays a mesh along the path once, then animates only its texture coordinates until its own clock
 * runs out.
 */
#include "fx/WarningBeam.h"

#include "base/PathCurve.h"
#include "fx/EffectRules.h"
#include "gfx/MeshSkin.h"

WarningBeam::WarningBeam(const PathCurve& path) : length(path.getTotalLength()) {
  auto* skin = new MeshSkin();
  skin->init(32, 2);
  skin->setFrameUV(EffectRules::findQuad(u"warningBeam:0"), false, false, false);
  skin->layoutAlongWholePath(path);
  skin->updateVertices();
  bOwnsSkin = true;
  setSkin(skin);
  position = path.evaluate(0.0f, nullptr);
  color = 0xFF00FFFF;
  updateXform();
}

WarningBeam::~WarningBeam() = default;

// The cast is unchecked, so pSkin must remain the MeshSkin that the constructor set.
MeshSkin* WarningBeam::mesh() const { return static_cast<MeshSkin*>(pSkin); }

// The first parameter stays unnamed so that time below means the beam's own field and not the
// caller's clock.
void WarningBeam::tick(double, double delta) {
  time += delta;
  // A length of -1 down: the frame's own v range, one repeat.
  mesh()->setTiledUV(float(-0.25 * time), 0.0f, length, -1.0f, false);
  mesh()->updateVertices();
  if (time > 1.0) EffectRules::end(*this);
}
