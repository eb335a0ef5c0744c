/*
 * Builds a short-lived laser streak in its constructor and then only animates it. The quad is made
 * for this shot and owned by it, while the two flares are children. Each tick streams the texture,
 * shrinks the flares and fades the colour, all from the shot's age and width, until the alpha
 * reaches 0.
 */
#include "bullets/LaserBeam.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"

namespace LaserBeamLook {

Renderable* flareAt(V3 at) {
  auto* flare = new Renderable();
  flare->setSkin(EffectRules::findSkin(u"flareSmall:2"));
  flare->position = at;
  flare->updateXform();
  return flare;
}

} // namespace LaserBeamLook

LaserBeam::LaserBeam(V3 at, int32_t powerLevel, float angle, float length)
    : width(float(powerLevel + 1) * 0.5f), band(powerLevel) {
  position = at;
  Texture* sheet = EffectRules::findSheet(u"laser");
  auto* strip = new Quad();
  strip->pTexture = sheet;
  strip->setSizeFromTexture();
  // The band of the power level; a level past the sheet's last skin shows the last.
  const size_t s = std::min(size_t(std::max(powerLevel, 0)), sheet->skins.size() - 1);
  auto* source = static_cast<Quad*>(sheet->skins[s]);
  strip->bTile = true;
  // Shifts the pattern by up to half a band width either way, so shots fired together do not look
  // the same.
  strip->tileOffset.x = (EffectRules::random() - 0.5f) * source->width;
  strip->tileOffset.y =
      -float((source->pixelRect.top + source->pixelRect.bottom) / 2 / Texture::getHQ2XFactor());
  strip->setSize(length, source->height);
  strip->setAlignment(4);
  setSkin(strip);
  bOwnsSkin = true;
  rotation = V3(0.0f, 0.0f, angle);
  updateXform();
  flareNear = LaserBeamLook::flareAt(at);
  flareFar = LaserBeamLook::flareAt(at + V3(std::cos(angle), std::sin(angle), 0.0f) * length);
  addChild(flareNear);
  addChild(flareFar);
}

LaserBeam::~LaserBeam() = default;

Quad* LaserBeam::quad() const { return static_cast<Quad*>(pSkin); }

void LaserBeam::tick(double time, double delta) {
  VertexBuffer& vb = quad()->vertexBuffer;
  const float step = 0.5f * float(delta) * width;
  // Moves the texture by changing u in the vertices themselves; the change reaches the screen with
  // the upload that follows.
  for (int i = 0; i < vb.vertices && i < 4; ++i) vb.pVertices[i].u -= step;
  vb.upload();
  const float f = std::clamp(float(EffectRules::age(*this) / kLifetime), 0.0f, 1.0f);
  const float nearSize = (0.75f + 0.5f * EffectRules::random()) * (width + 0.8f) * (1.0f - f);
  const float farSize = (0.75f + 0.5f * EffectRules::random()) * 2.0f * width * (1.0f - f);
  flareNear->setScaleXY(nearSize);
  flareFar->setScaleXY(farSize);
  // At half the lifetime f is 0.5 and alpha is 191. The cast drops the fraction, so alpha reaches
  // 0, and the shot ends, just before f is 1.
  const auto alpha = uint32_t(255.0f * (1.0f - f * f));
  color = (alpha << 24) | (color & 0x00FFFFFFu);
  if (alpha == 0) EffectRules::end(*this);
  QelBase::tick(time, delta);
}

void LaserBeam::render() {
  // The two base calls are separate so that the quad is drawn first and the child flares lie over
  // it.
  Renderable::render();
  QelBase::render();
}
