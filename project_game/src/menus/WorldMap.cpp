/*
 * Converts a direction on the globe into a point on a flat map picture and places a pin there. The
 * constructor loads both pictures and starts the pin at the map's centre; setPinLocation() then
 * moves it through mapPointOf().
 */
#include "menus/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"

namespace {

Skin* worldMapSkinNamed(const UString& name) {
  auto* skin = dynamic_cast<Skin*>(qel->pResourceManager->find(true, name));
  if (!skin) QEL_FATAL(u"Missing picture '%s'.", name);
  return skin;
}

} // namespace

WorldMap::WorldMap(const V3& at, int32_t pinSkin, float s) {
  pSkin = worldMapSkinNamed(u"worldmap:0");
  // Hit-testable: the inverse transform is kept.
  bHasInvXform = true;
  scale = V3(s, s, 1.0f);
  position = at;
  updateXform();
  pin = new Renderable();
  pin->pSkin = worldMapSkinNamed(formatString(u"pushpin:%d", pinSkin));
  pin->position = at;
  pin->updateXform();
  addChild(pin);
}

WorldMap::~WorldMap() = default;

void WorldMap::render() {
  Renderable::render();
  QelBase::render();
}

float WorldMap::mapWidth() const { return pSkin ? pSkin->width : 0.0f; }
float WorldMap::mapHeight() const { return pSkin ? pSkin->height : 0.0f; }

V3 WorldMap::mapPointOf(const V3& location) const {
  constexpr double pi = std::numbers::pi;
  V3 v = location;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) v = V3(0.0f, 0.0f, -1.0f);
  double longitude = std::atan2(double(v.z), double(v.x)) + pi / 2.0;
  // The quarter turn makes (0, 0, -1) longitude 0, but can push the angle past pi. For (-1, 0, 0)
  // it gives 3/2 pi, brought back to -pi/2, a quarter of the map's width left of centre.
  if (longitude > pi) longitude -= 2.0 * pi;
  if (longitude < -pi) longitude += 2.0 * pi;
  const double latitude = std::asin(std::clamp(double(v.y), -1.0, 1.0));
  const double w = mapWidth(), h = mapHeight();
  return V3(float(-w / 2.0 + w * (longitude + pi) / (2.0 * pi)), float(-h / 2.0 + h * (latitude + pi / 2.0) / pi),
            0.0f);
}

void WorldMap::setPinLocation(const V3& location) {
  const V3 p = mapPointOf(location);
  // The pin's position is not relative to the map, so the map's position and scale are applied by
  // hand. scale.x serves both axes because the constructor sets them equal.
  pin->position = position + V3(scale.x * p.x, scale.x * p.y, 0.0f);
  pin->updateXform();
}
