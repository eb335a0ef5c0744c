#include "support/game/WavePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/EnemyGroup.h"
#include "object/ChildIterator.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "enemies/Enemy.h"
#include "enemies/FormationGrid.h"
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
    auto* enemy = dynamic_cast<Enemy*>(object);
    if (!enemy || dynamic_cast<EnemyGroup*>(enemy) || dynamic_cast<FormationGrid*>(enemy)) continue;
    if (enemy->health > 0 && !enemy->bHarmless && enemy->hitSpheres.pFirstChild) out.push_back(enemy);
  }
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
    // Low in the play field, below the formations' entry curves.
    wantY = toward(gc->visibleRect.bottom + kFloor, rest.y);
    // Out of the way of a shot that falls toward the ship, else under the
    // nearest enemy.
    const V3 at = record->localPosition;
    const GameObject* threat = nullptr;
    for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      const auto* shot = dynamic_cast<const GameObject*>(it.get<QelBase>());
      if (!shot || std::fabs(shot->position.x - at.x) > kDodge || shot->position.y < at.y - kAim ||
          shot->position.y > at.y + kDodgeHeight)
        continue;
      if (!threat || shot->position.y < threat->position.y) threat = shot;
    }
    if (threat) {
      wantX = threat->position.x > at.x ? -1 : 1;
    } else {
      float best = std::numeric_limits<float>::max(), target = rest.x;
      for (const Enemy* enemy : enemiesInPlay(*gc)) {
        const float d = std::fabs(enemy->position.x - rest.x);
        if (d < best) best = d, target = enemy->position.x;
      }
      wantX = toward(target, rest.x);
    }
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
