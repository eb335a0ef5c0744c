#pragma once
// Enemies that fly a path in a game session: the server makes an enemy,
// places its navigator at the path's start and queues point commands at even
// distances along the path, each reached at the given speed by blending it in
// over its duration, in loop mode 1 so that the round repeats.

#include <cstdint>

class BezierPath;
class Enemy;
class GameSessionHarness;

// Runs as the server; the enemy is a child of the server's session root.
Enemy* spawnPathEnemy(GameSessionHarness& h, const BezierPath& path, int32_t points, float speed);
// The path's commands for a constructed enemy's navigator, from the path's
// start; runs as the server.
void flyPath(GameSessionHarness& h, Enemy& enemy, const BezierPath& path, int32_t points, float speed);
// A looping path of the given number of segments around the screen's middle.
void buildLoopingPath(BezierPath& path, int32_t segments);
