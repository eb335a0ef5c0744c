/*
 * Builds a ring mesh once and lays it out anew in each tick from the time in the present state.
 * One progress value p drives both radii and the alpha, so reversing p reverses the whole effect.
 */
#include "fx/MeshRenderable.h"

#include <algorithm>

#include "fx/EffectHooks.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"

MeshRenderable::MeshRenderable(Quad* source, int count, V3 at, UColor colour, float maxRadius_, double innerLag_,
                               double rate_)
    : maxRadius(maxRadius_), innerLag(innerLag_), rate(rate_) {
  bOwnsSkin = true;
  auto* mesh = new MeshSkin();
  if (EffectHooks::detail() != 0)
    mesh->init(64, 6);
  else
    mesh->init(32, 2);
  mesh->setFrameUV(source, false, false, false);
  mesh->setTiledUV(0.0f, 0.0f, float(count) * (source ? source->width : 0.0f), -1.0f, false);
  // A new skin: one transform update.
  setSkin(mesh);
  position = at;
  updateXform();
  color = colour;
}

MeshRenderable::~MeshRenderable() = default;

void MeshRenderable::tick(double time, double step) {
  Renderable::tick(time, step);
  double p = rate * timeInState;
  // The rest of the tick still runs, so the ring is left in its final layout and alpha.
  if (p >= 1.0) bDead = true;
  if (bReverse) p = 1.0 - p;
  // The inner edge covers its way in the part of the life after innerLag, which must stay below 1
  // for the division. With innerLag 0.25, maxRadius 90 and p = 0.5, a is 1/3: inner radius 30,
  // outer 45, alpha 191.
  const double a = std::clamp((p - innerLag) / (1.0 - innerLag), 0.0, 1.0);
  const double c = std::clamp(p, 0.0, 1.0);
  auto radius = [this](double x) {
    return float((bEaseOut ? 1.0 - (1.0 - x) * (1.0 - x) : x) * double(maxRadius));
  };
  const float inner = radius(a), outer = radius(c);
  // The cast is unchecked: whatever replaces the skin made in the constructor has to be a MeshSkin
  // too.
  if (auto* mesh = static_cast<MeshSkin*>(pSkin)) {
    if (bReverse)
      mesh->layoutRing(outer, inner);
    else
      mesh->layoutRing(inner, outer);
    mesh->updateVertices();
  }
  const auto alpha = uint32_t(255.0 * (1.0 - c * c));
  color = (color & 0x00FFFFFFu) | (alpha << 24);
}
