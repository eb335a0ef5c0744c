/*
 * Draws a ribbon along a curve of three points whose handles keep swinging. tick moves the two
 * swing angles and scrolls the texture; setBeam reads the current angles and rebuilds the path, so
 * the shape changes just when the owner calls setBeam again after a tick.
 */
#include "bullets/CrazyBeam.h"

#include <algorithm>
#include <cmath>

#include "base/LogicalScreen.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/RibbonQuad.h"
#include "object/ServerScope.h"

namespace CrazyBeamLayout {

constexpr int32_t kLinearEasing = 1;
constexpr float kBulge = 0.5f;

// A swing that has arrived turns to a new angle, the shorter way.
void retarget(InterpolatedValue& swing) {
  if (swing.t >= 1.0f) swing.setTarget(EffectRules::kTwoPi * EffectRules::random(), swing.rate);
}

} // namespace CrazyBeamLayout

CrazyBeam::CrazyBeam()
    : swingMid(kSwingMidRate, CrazyBeamLayout::kLinearEasing, true),
      swingEnd(kSwingEndRate, CrazyBeamLayout::kLinearEasing, true) {
  auto* strip = new RibbonQuad(EffectHooks::detail() >= 1 ? 32 : 16);
  strip->setSkin(EffectRules::findQuad(u"crazyBeam:0"));
  strip->bTileByLength = true;
  strip->taperMix = CrazyBeamLayout::kBulge;
  setSkin(strip);
  bOwnsSkin = true;
}

CrazyBeam::~CrazyBeam() = default;

RibbonQuad* CrazyBeam::ribbon() const { return static_cast<RibbonQuad*>(pSkin); }

void CrazyBeam::tick(double time, double delta) {
  if (bNoRender) return;
  swingMid.tick(time, delta);
  swingEnd.tick(time, delta);
  CrazyBeamLayout::retarget(swingMid);
  CrazyBeamLayout::retarget(swingEnd);
  ServerScope server;
  // The offset comes from the absolute time, not from a running sum. Taking the remainder in
  // double before the cast keeps it precise late in a game: time 1.3 gives 5.2, then 0.2, then
  // -0.2.
  if (!server.bActive) ribbon()->uOffset = -float(std::fmod(double(kScrollRate) * time, 1.0));
}

void CrazyBeam::setBeam(float length, float, bool) {
  path.segments.deleteChildren();
  path.length = 0.0f;
  path.bHasPendingVertex = false;
  const float f = std::clamp(length / float(kLogicalScreenHeight), 0.0f, 1.0f);
  // The handle shrinks from nearly half the length for a very short beam to an eighth at the
  // logical screen height, so a long beam stays straighter.
  const float handle = length / 2.0f + (length / 8.0f - length / 2.0f) * f;
  const float m = swingMid.value;
  const float e = swingEnd.value;
  // Maps the end swing to -45 to 45 degrees: e = 0 gives 45, e = pi gives -45.
  const float c = (std::cos(e) + 1.0f) / 2.0f * EffectRules::kPi / 2.0f - EffectRules::kPi / 4.0f;
  path.addSegment(V3(0.0f, 0.0f, 0.0f), V3(handle, 0.0f, 0.0f));
  path.addSegment(V3(length / 2.0f, 0.0f, 0.0f), V3(std::cos(m), std::sin(m), 0.0f) * handle);
  path.addSegment(V3(length, 0.0f, 0.0f), V3(std::cos(c), std::sin(c), 0.0f) * handle);
  RibbonQuad* strip = ribbon();
  strip->pPath = &path;
  strip->layoutAlongPath(0.0f, path.getTotalLength(), 0.0f, path.getTotalLength());
  updateXform();
}
