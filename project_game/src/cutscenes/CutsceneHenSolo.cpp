/*
 * Holds the exhaust as a member and not as a child, so tick and render have to forward to it by
 * hand.
 */
#include "cutscenes/CutsceneHenSolo.h"

namespace {
constexpr float EXHAUST_X = -14.0f;
constexpr float EXHAUST_SIZE = 64.0f;
} // namespace

CutsceneHenSolo::CutsceneHenSolo() {
  setSkin(cutsceneFrame(cutsceneSheet(u"henSolo"), 0));
  exhaust.setColour(0xff800000u, 0xffff4000u);
  exhaust.setThrust(EXHAUST_SIZE, 1.0f);
}

void CutsceneHenSolo::tick(double time, double step) {
  CutsceneSprite::tick(time, step);
  // Comes after the sprite's tick, so the flame is placed from wherever that tick left the hen.
  const V3 p = local2world(V3(EXHAUST_X, 0.0f, 0.0f));
  exhaust.setPosition(p.x, p.y, p.z);
  exhaust.rotation = V3(0.0f, 0.0f, Renderable::rotation.z);
  exhaust.updateXform();
  exhaust.tick(time, step);
}

void CutsceneHenSolo::render() {
  exhaust.render();
  CutsceneSprite::render();
}
