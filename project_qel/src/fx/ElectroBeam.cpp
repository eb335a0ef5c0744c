/*
 * Builds a band along the path once and keeps that shape as the rest grid, then bends and fades it
 * in each tick. The constructor must lay the mesh out before freezing it, since tick starts from
 * the frozen grid.
 */
#include "fx/ElectroBeam.h"

#include "base/PathCurve.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/MeshSkin.h"

namespace {

constexpr int kColumns = 16;

} // namespace

ElectroBeam::ElectroBeam(const PathCurve& path) {
  auto* skin = new MeshSkin();
  skin->init(kColumns, EffectHooks::detail() >= 1 ? 3 : 2);
  skin->setFrameUV(EffectRules::findQuad(u"electroBeam1:3"), false, false, false);
  skin->setTiledUV(EffectRules::random(), 0.0f, path.getTotalLength(), -1.0f, false);
  // One factor from 0.5 up to 1.5 serves both outer rows, so each column thickens equally on both
  // sides.
  for (int c = 0; c < kColumns; ++c) skin->firstRowScale[c] = skin->lastRowScale[c] = 0.5f + EffectRules::random();
  skin->layoutAlongWholePath(path);
  skin->freezeGrid();
  // Drawable before its first tick.
  skin->updateVertices();
  bOwnsSkin = true;
  setSkin(skin);
  position = path.evaluate(0.0f, nullptr);
  updateXform();
}

ElectroBeam::~ElectroBeam() = default;

MeshSkin* ElectroBeam::mesh() const { return static_cast<MeshSkin*>(pSkin); }

void ElectroBeam::tick(double time, double delta) {
  Renderable::tick(time, delta);
  constexpr float kFrequency = 4.0f * EffectRules::kTwoPi;
  // Going back to the rest shape first keeps the waves of successive ticks from piling up.
  mesh()->unfreezeGrid();
  mesh()->addWave(float(time), 5.0f, kFrequency, kFrequency, 1, 0, 0, 1, 0, 1, 1, 0);
  mesh()->updateVertices();
  const double age = EffectRules::age(*this);
  if (age > 1.0) {
    EffectRules::end(*this);
    return;
  }
  // The return above keeps age at 1 or less, so the alpha stays within 0 to 255; at age 0.5 it is
  // 191.
  const auto alpha = UColor(int(255.0 - 255.0 * age * age));
  color = (color & 0x00FFFFFFu) | alpha << 24;
}
