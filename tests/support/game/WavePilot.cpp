#include "support/game/WavePilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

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
#include "world/FiredTaperBeam.h"
#include "bullets/BulletForceField.h"
#include "enemies/FormationGrid.h"
#include "fx/ArcEffect.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"

namespace {

void collectEnemies(QelBase* parent, std::vector<Enemy*>& out) {
  if (!parent) return;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* object = it.get<QelBase>();
    collectEnemies(object, out);
    auto* enemy = rememberedCast<Enemy>(object);
    if (!enemy || rememberedCast<EnemyGroup>(enemy) || rememberedCast<FormationGrid>(enemy)) continue;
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

std::vector<Enemy*> WavePilot::enemiesInPlay(const GameWorld& gc) {
  std::vector<Enemy*> enemies;
  collectEnemies(gc.enemyLayer, enemies);
  collectEnemies(gc.enemyLayerBack, enemies);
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
    const int wantAlong = toward(back + kFloor, along(rest));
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
    Pass shotPass, bodyPass;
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
    if (bReckonCourses) {
      std::unordered_map<int32_t, std::pair<float, float>> places;
      for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        const auto* shot = dynamic_cast<const GameObject*>(it.get<QelBase>());
        if (!shot) continue;
        places[shot->objectUID] = {shot->position.x, shot->position.y};
        const auto was = shotPlaces.find(shot->objectUID);
        if (was != shotPlaces.end()) reckon(shotPass, shot->position, was->second, kCourseTime, kCourseMiss, false);
      }
      shotPlaces.swap(places);
    }
    if (bDodgeBodies && dt > 0.0f) {
      std::unordered_map<int32_t, std::pair<float, float>> places;
      // Each body's place and velocity.
      std::vector<std::array<float, 4>> bodies;
      for (const Enemy* enemy : enemiesInPlay(*gc)) {
        places[enemy->objectUID] = {enemy->position.x, enemy->position.y};
        const auto found = bodyPlaces.find(enemy->objectUID);
        const std::pair<float, float> was = found == bodyPlaces.end() ? places[enemy->objectUID] : found->second;
        reckon(bodyPass, enemy->position, was, kBodyTime, kBodyMiss, true);
        bodies.push_back({enemy->position.x, enemy->position.y, (enemy->position.x - was.first) / dt,
                          (enemy->position.y - was.second) / dt});
      }
      bodyPlaces.swap(places);
      // Among the ways the arrows take the ship, near and far, the one that
      // keeps the most room to every body over the next kBodyLook seconds,
      // inside the play field: a body seldom comes alone, and the way out of
      // one may lead into the next, or into a corner.
      if (dodgeFrames > 0) {
        // A way out once taken is kept a while, as a player's would be.
        --dodgeFrames;
        bodyPass.soonest = 0.0f, bodyPass.along = dodgeAlong, bodyPass.across = dodgeAcross;
      } else if (bodyPass.soonest < kBodyTime) {
        float bestRoom = -1.0f;
        for (int reach = 0; reach <= 2; ++reach)
          for (int a = -1; a <= 1; ++a)
            for (int c = -1; c <= 1; ++c) {
              if ((reach == 0) != (a == 0 && c == 0)) continue;
              const float norm = a && c ? std::numbers::sqrt2_v<float> : 1.0f;
              const float far = kBodyReach * float(reach);
              const float tx = std::clamp(at.x + float(a * fx + c * cx) / norm * far, view.left + kBodyMiss,
                                          view.right - kBodyMiss);
              const float ty = std::clamp(at.y + float(a * fy + c * cy) / norm * far, view.bottom + kBodyMiss,
                                          view.top - kBodyMiss);
              const float travel = std::hypot(tx - at.x, ty - at.y) / kShipSpeed;
              float room = std::numeric_limits<float>::max();
              for (int k = 0; k <= 10; ++k) {
                const float t = kBodyLook * float(k) / 10.0f;
                const float f = travel > 0.0f ? std::min(1.0f, t / travel) : 1.0f;
                const float sx = at.x + (tx - at.x) * f, sy = at.y + (ty - at.y) * f;
                for (const auto& body : bodies)
                  room = std::min(room, std::hypot(body[0] + body[2] * t - sx, body[1] + body[3] * t - sy));
              }
              if (room > bestRoom) bestRoom = room, bodyPass.along = a, bodyPass.across = c;
            }
        dodgeAlong = bodyPass.along, dodgeAcross = bodyPass.across;
        dodgeFrames = int(kBodyKeep / dt);
      }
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
    } else if (bodyPass.soonest < kBodyTime) {
      wantAcross = bodyPass.across;
    } else if (courseAway) {
      wantAcross = courseAway;
    } else if (threat) {
      wantAcross = across(threat->position) - atAcross < 0.0f ? 1 : -1;
    } else {
      const float restAcross = across(rest);
      float best = std::numeric_limits<float>::max(), target = restAcross;
      std::vector<Enemy*> enemies = enemiesInPlay(*gc);
      if (bAimAtCounting && std::any_of(enemies.begin(), enemies.end(), [](const Enemy* e) { return e->bCountsForWave; }))
        std::erase_if(enemies, [](const Enemy* e) { return !e->bCountsForWave; });
      dropShielded(enemies);
      for (const Enemy* enemy : enemies) {
        const float d = std::fabs(across(enemy->position) - restAcross);
        if (d < best) best = d, target = across(enemy->position);
      }
      wantAcross = toward(target, restAcross);
    }
    const int wantAlongNow = ringAcross || ringAlong ? ringAlong : bodyPass.soonest < kBodyTime ? bodyPass.along : wantAlong;
    wantX = wantAlongNow * fx + wantAcross * cx;
    wantY = wantAlongNow * fy + wantAcross * cy;
  }
  const auto press = [&](GameConfiguration::ControlAction action, bool& bHeld, bool bWant) {
    if (bWant != bHeld) hold(boundKey(action), bHeld = bWant);
  };
  press(GameConfiguration::CONTROL_LEFT, bLeft, wantX < 0);
  press(GameConfiguration::CONTROL_RIGHT, bRight, wantX > 0);
  press(GameConfiguration::CONTROL_DOWN, bDown, wantY < 0);
  press(GameConfiguration::CONTROL_UP, bUp, wantY > 0);
  press(GameConfiguration::CONTROL_FIRE, bFiring, bFire);
}

bool WavePilot::flyUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int k = 0; k < maxFrames && !h.firstDifference; ++k) {
    if (predicate()) return true;
    steer();
    h.frame();
  }
  return predicate();
}
