/*
 * Puts an enemy on the server and fills its navigator with point commands sampled along a path.
 * spawnPathEnemy registers, adds and constructs the enemy before flyPath uses its navigator;
 * flyPath also serves an enemy constructed elsewhere.
 */
#include "support/game/PathEnemy.h"

#include <cmath>

#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "nav/BezierPath.h"
#include "enemies/Enemy.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"

Enemy* spawnPathEnemy(GameSessionHarness& h, const BezierPath& path, int32_t points, float speed) {
  auto* enemy = new Enemy();
  h.asServer([&] {
    h.serverRole().registerObject(enemy);
    h.serverRoot()->sendAddChild(enemy);
    enemy->construct();
  });
  // Outside the block above, since flyPath takes the server's role itself.
  flyPath(h, *enemy, path, points, speed);
  return enemy;
}

void flyPath(GameSessionHarness& h, Enemy& enemy, const BezierPath& path, int32_t points, float speed) {
  h.asServer([&] {
    Navigator* nav = enemy.navigator;
    V3 at;
    float angle = 0.0f;
    path.evaluate(&at, &angle, 0.0f, false, false);
    nav->setPosition(at, angle, nullptr);
    // A path of length 900 with 9 points has a spacing of 100; at speed 200 each point lasts 0.5 s
    // and its influence grows by 2 a second, reaching 1 just as the duration ends. The speed must
    // not be zero.
    const float spacing = path.length / float(points);
    for (int32_t i = 1; i <= points; ++i) {
      path.evaluate(&at, &angle, spacing * float(i), false, false);
      auto* point = new NavPoint();
      h.serverRole().registerObject(point);
      point->setup(at, angle);
      point->setDuration(double(spacing / speed));
      nav->startCommand(point);
      point->setInfluence(1, speed / spacing);
    }
    nav->setLoopMode(1);
  });
}

void buildLoopingPath(BezierPath& path, int32_t segments) {
  constexpr float kRadius = 150.0f;
  for (int32_t i = 0; i <= segments; ++i) {
    // The remainder brings the last node back to the first angle exactly: 4 segments give 0, 90,
    // 180, 270 and 0 degrees. At least one segment is needed, as the count is a divisor.
    const float a = 6.2831855f * float(i % segments) / float(segments);
    path.addSegment(V3(kRadius * std::cos(a), kRadius * std::sin(a), 0.0f),
                    V3(-120.0f * std::sin(a), 120.0f * std::cos(a), 0.0f));
  }
  path.bLooping = true;
}
