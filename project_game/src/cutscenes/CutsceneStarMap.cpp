/*
 * Moves a ship along a closed Bezier route between two chapter stops. The constructor builds the
 * route, turns the stops into distances along it and adds markers and titles for the places known
 * so far. A small state machine then times the trip: the marker value advances only in state 1,
 * while trail and ship are derived from it in each tick, so they also stand correctly before and
 * after the journey.
 */
#include "cutscenes/CutsceneStarMap.h"

#include <algorithm>
#include <string>

#include "base/ErrorManager.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/CutsceneSprite.h"
#include "cutscenes/StarMapTrail.h"
#include "gfx/Renderable.h"
#include "fonts/TextLabel.h"
#include "world/GameServices.h"

namespace {
// The handle is an absolute point, and the constructor turns it into an offset from the vertex for
// addSegment.
struct StarMapVertex {
  V3 point, handle;
};
// The route's closed loop: each vertex's point and the first control point
// of the segment leaving it.
constexpr StarMapVertex STAR_MAP_ROUTE[] = {
    {{-230, -137, 0}, {-286, -77, 0}}, {{-112, -39, 0}, {-70, -33, 0}}, {{8, -62, 0}, {29, -96, 0}},
    {{121, -61, 0}, {154, -94, 0}},    {{243, -76, 0}, {300, 7, 0}},    {{250, 75, 0}, {229, 119, 0}},
    {{291, 134, 0}, {327, 86, 0}},     {{169, 97, 0}, {120, 127, 0}},   {{54, 119, 0}, {24, 165, 0}},
    {{-100, 194, 0}, {-149, 148, 0}},  {{-255, 111, 0}, {-242, 37, 0}}, {{-128, -6, 0}, {-79, -48, 0}},
    {{-230, -137, 0}, {-286, -77, 0}},
};
// The places' distances along the route; a negative one is the route's end.
constexpr float STAR_MAP_STOPS[CutsceneStarMap::STOP_COUNT] = {0, 186, 559, 559, 876, 876,
                                                               1604, 1604, 1778, -1, -1, -1};
// The first chapter at each place carries the place's marker and title.
constexpr int32_t STAR_MAP_PLACES[] = {0, 1, 2, 4, 6};
constexpr UColor STAR_MAP_GOLD = 0xffffcc00u;
constexpr uint32_t STAR_MAP_TITLE_FLAGS = 36;
} // namespace

CutsceneStarMap::CutsceneStarMap(int32_t leg, SoundStream* music) {
  QEL_ASSERT(leg >= 0 && leg + 1 < STOP_COUNT);
  constructWithGalaxy();
  musicStream = music;
  for (const StarMapVertex& v : STAR_MAP_ROUTE) route.addSegment(v.point, v.handle - v.point);
  // Needs the finished route, since the negative stops take its full length.
  for (int32_t c = 0; c < STOP_COUNT; ++c) stops[c] = STAR_MAP_STOPS[c] < 0.0f ? route.length : STAR_MAP_STOPS[c];
  marker.set(stops[leg]);
  // A rate of 0.125 makes the trip last 8 seconds whatever its distance. Leg 2 runs from 559 to
  // 559, so there the ship stays where it is.
  marker.setTarget(stops[leg + 1], 0.125f);
  trail = new StarMapTrail();
  sceneLayer->addChild(trail);
  for (int32_t c : STAR_MAP_PLACES) {
    // Leaves out places beyond the trip's destination: leg 1 shows places 0, 1 and 2, but not 4 or
    // 6.
    if (c > leg + 1) continue;
    V3 p;
    route.evaluate(&p, nullptr, stops[c], false, false);
    auto* place = new Renderable();
    place->setSkin(cutsceneFrame(cutsceneSheet(u"mapMarker"), 0));
    place->color = STAR_MAP_GOLD;
    place->setPosition(p.x, p.y, p.z);
    place->updateXform();
    sceneLayer->addChild(place);
  }
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->scale.set(0.75f);
  FontQuad* font = GameServices::get().gameFont(u"fontSmallOutline");
  for (int32_t c : STAR_MAP_PLACES) {
    if (c > leg + 1) continue;
    V3 p;
    route.evaluate(&p, nullptr, stops[c], false, false);
    const std::string number = std::to_string(c);
    // The key ends in the stop's index, so place 4 reads PLANETNAME4. The digits are plain ASCII
    // and can be widened one by one.
    const UString key = u"PLANETNAME" + UString(number.begin(), number.end());
    auto* title = new TextLabel(V3(float(int32_t(p.x)), float(int32_t(p.y)) + 10.0f, p.z), text(key.c_str()), font,
                                STAR_MAP_GOLD);
    title->bShadow = false;
    title->textFlags = STAR_MAP_TITLE_FLAGS;
    addChild(title);
  }
  // Starts the chain of states: the ship waits four seconds before state 1 lets the marker move.
  stateGoto = 1;
  stateLeft = 4.0;
}

void CutsceneStarMap::scheduleState(int32_t next, double delay) {
  // A repeated request leaves the running countdown alone. Once the delay has run out, the same
  // state can be scheduled again.
  if (stateLeft > 0.0 && stateGoto == next) return;
  stateGoto = next;
  stateLeft = delay;
}

void CutsceneStarMap::onStateChange() {
  if (state == 1) scheduleState(2, 10.0);
  else if (state == 2) {
    setFadeTarget(1.0f);
    scheduleState(3, 2.0);
  } else if (state == 3) close();
}

void CutsceneStarMap::script(double t, double dt) {
  if (state == 1) marker.tick(t, dt);
  trail->update(route, marker.value);
  V3 p;
  float heading = 0.0f;
  route.evaluate(&p, &heading, marker.value, false, false);
  // Sets the position outright in each tick, so the ship's own mover never pulls it off the curve.
  speaker->setPositionNow(p);
  speaker->rotation.set(heading);
  speaker->thrust.set(InterpolatedValue::interpolate(9, 0.25f, 1.0f, std::clamp(marker.t, 0.0f, 1.0f)));
}
