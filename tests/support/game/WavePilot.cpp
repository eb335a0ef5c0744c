#include "support/game/WavePilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/LogicalScreen.h"
#include "base/RememberedCast.h"
#include "enemies/Bubble.h"
#include "enemies/EnemyGroup.h"
#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "object/ChildIterator.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "enemies/Enemy.h"
#include "pickups/Collectible.h"
#include "world/FiredTaperBeam.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletEnergyBall.h"
#include "fx/EnergyPull.h"
#include "bullets/BulletForceField.h"
#include "enemies/FormationGrid.h"
#include "fx/ArcEffect.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/GameObject.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"

namespace {

void collectEnemies(QelBase* parent, std::vector<Enemy*>& out, bool bGroupBodies) {
  if (!parent) return;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* object = it.get<QelBase>();
    collectEnemies(object, out, bGroupBodies);
    auto* enemy = rememberedCast<Enemy>(object);
    if (!enemy || (!bGroupBodies && rememberedCast<EnemyGroup>(enemy)) || rememberedCast<FormationGrid>(enemy)) continue;
    if (enemy->health > 0 && !enemy->bHarmless && enemy->hitSpheres.pFirstChild) out.push_back(enemy);
  }
}

// What a player sees to be worth no shot: a bubble, which shots cannot harm,
// and an enemy inside a bubble that is up.
void dropShielded(std::vector<Enemy*>& enemies) {
  std::vector<const Bubble*> bubbles;
  for (const Enemy* e : enemies)
    if (auto* b = dynamic_cast<const Bubble*>(e); b && b->state == Bubble::STATE_UP) bubbles.push_back(b);
  if (bubbles.empty()) return;
  const Skin* skin = EffectRules::findSkin(u"bubble:0");
  const float halfWidth = skin ? skin->width / 2.0f : 0.0f;
  std::erase_if(enemies, [&](const Enemy* e) {
    if (dynamic_cast<const Bubble*>(e)) return true;
    return std::any_of(bubbles.begin(), bubbles.end(), [&](const Bubble* b) {
      const float dx = e->position.x - b->position.x, dy = e->position.y - b->position.y;
      const float r = b->size * halfWidth;
      return dx * dx + dy * dy < r * r;
    });
  });
}

int boundKey(GameConfiguration::ControlAction action) {
  return theGlobal->gameConfiguration.controls[action][0];
}

}  // namespace

WavePilot::WavePilot(GameSessionHarness& h_, int client_) : h(h_), client(client_) {}

std::vector<Enemy*> WavePilot::enemiesInPlay(const GameWorld& gc, bool bGroupBodies) {
  std::vector<Enemy*> enemies;
  collectEnemies(gc.enemyLayer, enemies, bGroupBodies);
  collectEnemies(gc.enemyLayerBack, enemies, bGroupBodies);
  return enemies;
}

void WavePilot::hold(int key, bool bPress) {
  GameSessionHarness::Script& script = h.script(client).at(h.frames);
  if (bPress) script.keyDown(key);
  else script.keyUp(key);
}

void WavePilot::steer() {
  MyRootObject* root = h.clientRoot(client);
  PlayerInfo* record = root ? root->findPlayerInfoByHost(h.clientRole(client).hostUID) : nullptr;
  GameWorld* gc = root ? root->getGameWorld() : nullptr;
  const PlayerObject* ship = record ? PlayerObject::of(record) : nullptr;
  int wantX = 0, wantY = 0;
  if (gc && ship && ship->state == PlayerObject::STATE_IN_PLAY) {
    // Where the ship comes to rest once the arrows are let go: the
    // keyboard's friction takes half its acceleration off the speed.
    const int sensitivity = std::clamp(theGlobal->gameConfiguration.keyboardSensitivity, 0, 4);
    const float friction = 0.5f * (2048.0f + 8192.0f * float(sensitivity) / 4.0f);
    const auto restOf = [&](float p, float v) { return p + v * std::fabs(v) / (2.0f * friction); };
    const V3 rest(restOf(record->localPosition.x, record->localVelocity.x),
                  restOf(record->localPosition.y, record->localVelocity.y), 0.0f);
    const auto toward = [](float target, float at) { return target < at - kAim ? -1 : target > at + kAim ? 1 : 0; };
    // The ship fires along the background's direction: the pilot reckons
    // along it (forward) and across it (to the left of forward), in the
    // screen axis nearest to it, so that the usual upward play is the
    // screen's own x and y.
    const int quadrant = int(std::lround(gc->backgroundDirection.value / (0.5 * std::numbers::pi))) & 3;
    static constexpr int kForward[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int fx = kForward[quadrant][0], fy = kForward[quadrant][1], cx = -fy, cy = fx;
    const auto along = [&](V3 p) { return float(fx) * p.x + float(fy) * p.y; };
    const auto across = [&](V3 p) { return float(cx) * p.x + float(cy) * p.y; };
    const GameWorld::Rect& view = gc->visibleRect;
    // Back in the play field, behind the formations' entry curves.
    const float back = std::min(float(fx) * view.left, float(fx) * view.right) +
                       std::min(float(fy) * view.bottom, float(fy) * view.top);
    // The planner's lengths, and with it the back gap, are the screen's: a
    // zoomed-out field scales them.
    const float unit = std::max(1.0f, (view.right - view.left) / float(kLogicalScreenWidth));
    const float floorGap = bDodgeBodies ? kFloor * unit : kFloor;
    const int wantAlong = toward(back + floorGap, along(rest));
    // Out of the way of a shot that comes toward the ship, else in line with
    // the nearest enemy.
    const V3 at = record->localPosition;
    const float atAlong = along(at), atAcross = across(at);
    const GameObject* threat = nullptr;
    float threatAlong = 0.0f;
    for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      const auto* shot = dynamic_cast<const GameObject*>(it.get<QelBase>());
      if (!shot) continue;
      const float shotAlong = along(shot->position);
      if (std::fabs(across(shot->position) - atAcross) > kDodge || shotAlong < atAlong - kAim ||
          shotAlong > atAlong + kDodgeHeight)
        continue;
      if (!threat || shotAlong < threatAlong) threat = shot, threatAlong = shotAlong;
    }
    // A beam, or the warning of one (an effect under the play field that
    // follows its enemy), reaches the whole way down: the ship keeps out of
    // its column.
    const auto beamColumn = [&](const GameObject* beam, const V3& from) {
      if (std::fabs(across(from) - atAcross) > kBeamDodge || along(from) < atAlong) return;
      if (!threat || along(from) - kDodgeHeight < threatAlong) threat = beam, threatAlong = along(from) - kDodgeHeight;
    };
    // A shot whose course, reckoned from its last place, passes near the
    // ship soon: the ship moves across away from the point of nearest pass.
    const float dt = float(h.timeStep());
    // The soonest near pass reckoned so far of a kind of thing, and which
    // way the ship moves out of it, along and across.
    struct Pass {
      float soonest = std::numeric_limits<float>::max();
      int along = 0, across = 0;
    };
    Pass shotPass;
    // Across, the enemies worth a shot.
    const auto aimLines = [&] {
      std::vector<Enemy*> enemies = enemiesInPlay(*gc, bDodgeBodies);
      if (bAimAtCounting && std::any_of(enemies.begin(), enemies.end(), [](const Enemy* e) { return e->bCountsForWave; }))
        std::erase_if(enemies, [](const Enemy* e) { return !e->bCountsForWave; });
      dropShielded(enemies);
      std::vector<float> lines;
      for (const Enemy* enemy : enemies) lines.push_back(across(enemy->position));
      return lines;
    };
    // The nearest of them, or where the ship comes to rest.
    const auto aimAcross = [&] {
      const float restAcross = across(rest);
      float best = std::numeric_limits<float>::max(), target = restAcross;
      for (const float line : aimLines())
        if (std::fabs(line - restAcross) < best) best = std::fabs(line - restAcross), target = line;
      return target;
    };
    // Whether the thing at p, which was at was a frame before, passes within
    // miss of the ship before horizon seconds, sooner than any before (one
    // that stands still counts only with bStill); if so the ship moves away
    // from where it passes nearest.
    const auto reckon = [&](Pass& pass, const V3& p, const std::pair<float, float>& was, float horizon, float miss,
                            bool bStill) {
      if (dt <= 0.0f) return;
      const float vx = (p.x - was.first) / dt, vy = (p.y - was.second) / dt;
      const float rx = p.x - at.x, ry = p.y - at.y;
      const float vv = vx * vx + vy * vy;
      if (vv < 1.0f && !bStill) return;
      const float t = vv < 1.0f ? 0.0f : std::clamp(-(rx * vx + ry * vy) / vv, 0.0f, horizon);
      const V3 nearest(rx + vx * t, ry + vy * t, 0.0f);
      if (nearest.x * nearest.x + nearest.y * nearest.y >= miss * miss || t >= horizon || t >= pass.soonest) return;
      pass.soonest = t;
      const float side = across(nearest);
      // Straight at the ship: away from the nearer side of the play field.
      pass.across = side > 1.0f ? -1 : side < -1.0f ? 1 : (atAcross > 0.0f ? -1 : 1);
      const float ahead = along(nearest);
      pass.along = ahead > 1.0f ? -1 : ahead < -1.0f ? 1 : 0;
    };
    // What may hit the ship, each with its course reckoned from its last
    // place: enemy shots, and with bDodgeBodies the enemies' bodies.
    std::vector<Mover> movers;
    const HitSphere* own = ship->findPrimaryHitSphere();
    const float shipReach = own && own->radius > 0.0f ? own->radius : PlayerObject::kPrimaryRadius * unit;
    const auto follow = [&](std::unordered_map<int32_t, std::pair<float, float>>& last, const GameObject& o,
                            std::unordered_map<int32_t, std::pair<float, float>>& places, float need,
                            float slack) {
      places[o.objectUID] = {o.position.x, o.position.y};
      const auto was = last.find(o.objectUID);
      const std::pair<float, float> from = was == last.end() ? places[o.objectUID] : was->second;
      const float vx = (o.position.x - from.first) / dt, vy = (o.position.y - from.second) / dt;
      // Each hit sphere moves with its owner.
      bool bSphere = false;
      for (ChildIterator it(const_cast<QelBase*>(&o.hitSpheres)); !it.bAtEnd; it.step())
        if (const auto* sphere = it.get<HitSphere>(); sphere && sphere->bEnabled && sphere->radius > 0.0f) {
          bSphere = true;
          movers.push_back({sphere->center.x, sphere->center.y, vx, vy, sphere->radius + need * unit, slack * unit});
        }
      // A glowing ball or a bolt reaches as far as it is drawn: a pilot that
      // sees shots' sizes reckons with that, and watches such a shot the
      // whole way in, its gap not eased for the time until it comes.
      const auto drawnReach = [&]() -> float {
        if (!bSeesShotSizes) return 0.0f;
        if (const auto* ball = dynamic_cast<const BulletEnergyBall*>(&o))
          return BulletEnergyBall::kReachPerScale * ball->scale.x;
        if (const auto* bolt = dynamic_cast<const BulletBolt*>(&o)) return BulletBolt::kReachPerScale * bolt->scale.x;
        return 0.0f;
      };
      if (!bSphere) {
        const float drawn = drawnReach();
        movers.push_back({o.position.x, o.position.y, vx, vy, (drawn > 0.0f ? drawn : kShotReach * unit) + need * unit,
                          drawn > 0.0f ? 0.0f : slack * unit});
      }
      return was != last.end();
    };
    if (bReckonCourses && dt > 0.0f) {
      std::unordered_map<int32_t, std::pair<float, float>> places;
      for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        const auto* shot = dynamic_cast<const GameObject*>(it.get<QelBase>());
        if (!shot) continue;
        const auto was = shotPlaces.find(shot->objectUID);
        if (was != shotPlaces.end()) reckon(shotPass, shot->position, was->second, kCourseTime, kCourseMiss, false);
        if (bDodgeBodies) follow(shotPlaces, *shot, places, kShotEnough, kPlanSlack);
        else places[shot->objectUID] = {shot->position.x, shot->position.y};
      }
      shotPlaces.swap(places);
    }
    if (bDodgeBodies && dt > 0.0f) {
      std::unordered_map<int32_t, std::pair<float, float>> places;
      // A body that moved lately may set off again: it is wanted further
      // away the further ahead; one that has stood a while is taken to stay.
      std::unordered_map<int32_t, int> moved;
      for (const Enemy* enemy : enemiesInPlay(*gc, true)) {
        const auto was = bodyPlaces.find(enemy->objectUID);
        const bool bMoving = was != bodyPlaces.end() && std::hypot(enemy->position.x - was->second.first,
                                                                    enemy->position.y - was->second.second) >
                                                            kRestSpeed * unit * dt;
        const auto last = lastMoved.find(enemy->objectUID);
        const int since = bMoving ? h.frames : last != lastMoved.end() ? last->second : h.frames;
        moved[enemy->objectUID] = since;
        const bool bRestless = double(h.frames - since) * double(dt) < kRestless;
        follow(bodyPlaces, *enemy, places, kPlanEnough, bRestless ? -kBodyDoubt : 0.0f);
      }
      bodyPlaces.swap(places);
      lastMoved.swap(moved);
    }
    // Beams, and the warnings of beams to come, as straight bands: an
    // electric arc from where it starts along its heading, a tapered beam or
    // a warning down its column to the back of the field.
    std::vector<Band> bands;
    if (bDodgeBodies) {
      const float fieldLength = std::hypot(view.right - view.left, view.top - view.bottom);
      for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        if (const auto* arc = dynamic_cast<const BulletElectricityArc*>(it.get<QelBase>()))
          bands.push_back({arc->position.x, arc->position.y, std::cos(arc->heading), std::sin(arc->heading),
                           arc->classprop_length, 0.5f * arc->classprop_width});
        else if (const auto* beam = dynamic_cast<const GameObject*>(it.get<QelBase>());
                 beam && dynamic_cast<const FiredTaperBeam*>(beam))
          bands.push_back({beam->position.x, beam->position.y, -float(fx), -float(fy), fieldLength, kBeamDodge * unit});
      }
      for (ChildIterator it(gc->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (auto* warning = dynamic_cast<const ArcEffect*>(it.get<QelBase>()); warning && warning->followTarget)
          bands.push_back({warning->position.x, warning->position.y, -float(fx), -float(fy), fieldLength, kBeamDodge * unit});
      // An enemy gathering energy is about to fire a great beam from there.
      for (QelBase* layer : {gc->effectLayer, gc->underlayLayer})
        for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
          if (auto* charge = dynamic_cast<const EnergyPull*>(it.get<QelBase>()))
            bands.push_back({charge->centre.x, charge->centre.y, -float(fx), -float(fy), fieldLength, kChargeDodge * unit});
    }
    // The room the ship keeps to everything that may hit it on its way to a
    // place at about its top speed and while it stays there, over kPlanLook
    // seconds: the least gap between the spheres beyond the gap each kind
    // of thing wants (negative where it comes nearer), a threat counting
    // the less the later it comes, as there is time to see it coming.
    const auto roomOnWay = [&](float tx, float ty) {
      const float travel = std::hypot(tx - at.x, ty - at.y) / (kPlanSpeed * unit);
      const auto shipAt = [&](float t) {
        const float f = travel > 0.0f ? std::min(1.0f, t / travel) : 1.0f;
        return std::pair<float, float>(at.x + (tx - at.x) * f, at.y + (ty - at.y) * f);
      };
      float room = std::numeric_limits<float>::max();
      // Between two looks both move in straight lines: the nearest pass of
      // the two in that time, so that nothing slips between the looks.
      auto from = shipAt(0.0f);
      for (int k = 1; k <= kPlanSamples; ++k) {
        const float t0 = kPlanLook * float(k - 1) / float(kPlanSamples), t1 = kPlanLook * float(k) / float(kPlanSamples);
        const auto to = shipAt(t1);
        for (const Mover& m : movers) {
          const float ax = m.x + m.vx * t0 - from.first, ay = m.y + m.vy * t0 - from.second;
          const float bx = m.x + m.vx * t1 - to.first, by = m.y + m.vy * t1 - to.second;
          const float dx = bx - ax, dy = by - ay, dd = dx * dx + dy * dy;
          const float u = dd > 0.0f ? std::clamp(-(ax * dx + ay * dy) / dd, 0.0f, 1.0f) : 0.0f;
          room = std::min(room, std::hypot(ax + dx * u, ay + dy * u) - m.reach - shipReach +
                                    m.slack * (t0 + (t1 - t0) * u));
        }
        // A band stays where it is: the gap at each look.
        for (const Band& b : bands) {
          const float rx = to.first - b.x, ry = to.second - b.y;
          const float along = std::clamp(rx * b.dx + ry * b.dy, 0.0f, b.length);
          room = std::min(room, std::hypot(rx - b.dx * along, ry - b.dy * along) - b.halfWidth - shipReach -
                                    kShotEnough * unit);
        }
        from = to;
      }
      return room;
    };
    // Where the ship would be, at the back in line with its target, unless
    // something comes too near there or on the way: then the place over the
    // whole ship area with the most room, the nearest of those with enough.
    bool bPlanned = false;
    float px = 0.0f, py = 0.0f;
    if (bDodgeBodies) {
      const float aim = aimAcross();
      const float prefAlong = back + floorGap;
      px = prefAlong * float(fx) + aim * float(cx), py = prefAlong * float(fy) + aim * float(cy);
    }
    // With bTakePickUps the place is rather the nearest pick-up inside the
    // ship area to which the way is clear.
    if (bDodgeBodies && bTakePickUps && gc->dropLayer) {
      const GameWorld::Rect area = gc->shipArea.right > gc->shipArea.left ? gc->shipArea : view;
      float nearest = std::numeric_limits<float>::max();
      int32_t chosen = 0;
      for (ChildIterator it(gc->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        const auto* pickUp = dynamic_cast<const Collectible*>(it.get<QelBase>());
        if (!pickUp) continue;
        const V3 p = pickUp->position;
        if (p.x < area.left || p.x > area.right || p.y < area.bottom || p.y > area.top) continue;
        // One chased for kPickUpPatience seconds in vain is left.
        const auto since = pickUpSince.find(pickUp->objectUID);
        if (since != pickUpSince.end() && double(h.frames - since->second) * double(dt) > kPickUpPatience) continue;
        const float d = std::hypot(p.x - at.x, p.y - at.y);
        if (d < nearest && roomOnWay(p.x, p.y) >= 0.0f) nearest = d, px = p.x, py = p.y, chosen = pickUp->objectUID;
      }
      if (chosen) pickUpSince.try_emplace(chosen, h.frames);
    }
    if (bDodgeBodies && !movers.empty()) {
      if (planFrames > 0 && bPlanning) {
        --planFrames;
      } else {
        planFrames = std::max(0, int(kPlanKeep / dt) - 1);
        bPlanning = roomOnWay(px, py) < 0.0f;
        if (bPlanning) {
          const GameWorld::Rect area = gc->shipArea.right > gc->shipArea.left ? gc->shipArea : view;
          float best = -std::numeric_limits<float>::max(), bestX = at.x, bestY = at.y;
          const auto weigh = [&](float x, float y, float bonus) {
            // A place without enough room ranks below every one with it, by
            // its room alone.
            const float room = roomOnWay(x, y);
            float score = room - kPlanUnsafe * unit;
            if (room >= 0.0f) {
              score = std::min(room, kPlanRoom * unit) - kPlanDrift * std::hypot(x - px, y - py) + bonus;
              if (std::hypot(x - planX, y - planY) < kPlanStep * unit) score += kPlanStay * unit;
            }
            if (score > best) best = score, bestX = x, bestY = y;
          };
          for (float x = area.left; x <= area.right; x += kPlanStep * unit)
            for (float y = area.bottom; y <= area.top; y += kPlanStep * unit) weigh(x, y, 0.0f);
          weigh(at.x, at.y, 0.0f);
          // In line with an enemy worth a shot, at the lattice's steps along:
          // the nearest few lines across.
          std::vector<float> lines = aimLines();
          const float atAcrossNow = atAcross;
          std::sort(lines.begin(), lines.end(), [&](float a, float b) {
            return std::fabs(a - atAcrossNow) < std::fabs(b - atAcrossNow);
          });
          lines.resize(std::min<size_t>(lines.size(), kPlanLines));
          const float alongFrom = std::min(along(V3(area.left, area.bottom, 0.0f)), along(V3(area.right, area.top, 0.0f)));
          const float alongTo = std::max(along(V3(area.left, area.bottom, 0.0f)), along(V3(area.right, area.top, 0.0f)));
          for (const float line : lines)
            for (float a = alongFrom; a <= alongTo; a += kPlanStep * unit)
              weigh(a * float(fx) + line * float(cx), a * float(fy) + line * float(cy), kPlanAim * unit);
          planX = bestX, planY = bestY;
        }
      }
      bPlanned = bPlanning;
    }
    const int courseAway = shotPass.across;
    for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* beam = dynamic_cast<const GameObject*>(it.get<QelBase>()); beam && dynamic_cast<const FiredTaperBeam*>(beam))
        beamColumn(beam, beam->position);
    for (ChildIterator it(gc->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* warning = dynamic_cast<const ArcEffect*>(it.get<QelBase>()); warning && warning->followTarget)
        if (auto* source = dynamic_cast<const GameObject*>(warning->link.get())) beamColumn(source, warning->position);
    // A force field's ring grows to its full radius around where it was
    // launched: the ship leaves the disc it will cover, back and away across.
    int ringAlong = 0, ringAcross = 0;
    if (bReckonCourses) {
      for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        const auto* field = dynamic_cast<const BulletForceField*>(it.get<QelBase>());
        if (!field || field->currentRadius() <= 0.0f) continue;
        const float dx = at.x - field->position.x, dy = at.y - field->position.y;
        const float reach = field->radius + kRingMargin;
        if (dx * dx + dy * dy >= reach * reach) continue;
        const V3 away(dx, dy, 0.0f);
        // The ship's area ends above the play field's back edge: it leaves
        // the disc across, away from the centre.
        ringAlong = along(away) < 0.0f ? -1 : 1;
        ringAcross = across(away) < 0.0f ? -1 : 1;
      }
    }
    int wantAcross = 0;
    if (ringAcross || ringAlong) {
      wantAcross = ringAcross;
    } else if (bPlanned) {
      wantAcross = toward(float(cx) * planX + float(cy) * planY, across(rest));
    } else if (courseAway) {
      wantAcross = courseAway;
    } else if (threat) {
      wantAcross = across(threat->position) - atAcross < 0.0f ? 1 : -1;
    } else {
      wantAcross = toward(aimAcross(), across(rest));
    }
    const int wantAlongNow = ringAcross || ringAlong ? ringAlong
                             : bPlanned              ? toward(float(fx) * planX + float(fy) * planY, along(rest))
                                                     : wantAlong;
    wantX = wantAlongNow * fx + wantAcross * cx;
    wantY = wantAlongNow * fy + wantAcross * cy;
    if (bDodgeBodies && !ringAcross && !ringAlong) {
      // The ship goes to its place along the straight line at the speed the
      // plan reckons with, slowing in time to stop there: each arrow is held
      // while the speed along its axis falls short of the line's.
      const float tx = bPlanned ? planX : px, ty = bPlanned ? planY : py;
      const float dx = tx - at.x, dy = ty - at.y, dist = std::hypot(dx, dy);
      const float speed = dist < kAim * unit ? 0.0f
                                             : std::min(kPlanSpeed * unit, std::sqrt(2.0f * friction * unit * dist));
      const float wx = dist > 0.0f ? dx / dist * speed : 0.0f, wy = dist > 0.0f ? dy / dist * speed : 0.0f;
      const float band = 0.5f * friction * unit * dt;
      const auto drive = [&](float want, float v) { return want > v + band ? 1 : want < v - band ? -1 : 0; };
      wantX = drive(wx, record->localVelocity.x * unit);
      wantY = drive(wy, record->localVelocity.y * unit);
    }
  }
  const auto press = [&](GameConfiguration::ControlAction action, bool& bHeld, bool bWant) {
    if (bWant != bHeld) hold(boundKey(action), bHeld = bWant);
  };
  press(GameConfiguration::CONTROL_LEFT, bLeft, wantX < 0);
  press(GameConfiguration::CONTROL_RIGHT, bRight, wantX > 0);
  press(GameConfiguration::CONTROL_DOWN, bDown, wantY < 0);
  press(GameConfiguration::CONTROL_UP, bUp, wantY > 0);
  bool bFireNow = bFire;
  if (bFire && bTapFire) {
    // Tapped, a frame down and a frame up, as fast as the gun takes taps
    // (at half a held shot's heat); let go while the gauge runs low, until
    // it has filled again to kHeatResume, so that the gun never overheats.
    if (ship) {
      if (ship->heat < kHeatLow) bCooling = true;
      else if (ship->heat >= kHeatResume) bCooling = false;
    }
    bFireNow = !bCooling && !bFiring;
  }
  press(GameConfiguration::CONTROL_FIRE, bFiring, bFireNow);
  // A missile at a boss in play now and then, a tap of the key.
  bool bMissile = false;
  if (bMissilesAtBosses && gc && ship && ship->state == PlayerObject::STATE_IN_PLAY && !bMissileHeld &&
      double(h.frames - lastMissileFrame) * h.timeStep() >= kMissileEvery) {
    for (Enemy* enemy : enemiesInPlay(*gc, true))
      if (rememberedCast<EnemyGroup>(enemy)) bMissile = true;
    if (bMissile) lastMissileFrame = h.frames;
  }
  press(GameConfiguration::CONTROL_MISSILE, bMissileHeld, bMissile);
}

bool WavePilot::flyUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int k = 0; k < maxFrames && !h.firstDifference; ++k) {
    if (predicate()) return true;
    steer();
    h.frame();
  }
  return predicate();
}
