/*
 * Takes its pose from the navigator and, off the server, advances one pulse phase from which
 * updateShape rebuilds both grids. The body's bulges and the tentacles' wave are computed afresh
 * from that phase each time, so no deformation builds up between ticks. The transform has to be
 * current before updateShape, which hangs the tentacles from it. Damage and death add only sound
 * and effects to Enemy's handling.
 */
#include "enemies/Jellyfish.h"

#include <cmath>

#include "base/GameRandom.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "nav/Navigator.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(Jellyfish, Enemy, QEL_FACTORY(Jellyfish));

namespace JellyfishFile {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr float kDropChance = 0.033333335f;
// The body's grid and the tentacles'.
constexpr int kBodyColumns = 6, kBodyRows = 3;
constexpr int kTentacleColumns = 6, kTentacleRows = 6;
// Keypad alignments: the middle of the left edge, of the right edge.
constexpr int kAlignLeftMiddle = 4;
constexpr int kAlignRightMiddle = 6;
// One pulse cycle takes four seconds.
constexpr double kPulseRate = 0.25;
// The bulges: where they start (beyond the last column), their width,
// swelling, pull toward the first column and the fade that spares the last
// column.
constexpr float kBulgeStart = 1.5f;
constexpr float kBulgeSweep = 2.0f;
constexpr float kBulgeWidth = 1.0f;
constexpr float kBulgeSwell = 0.25f;
constexpr float kBulgePull = -0.2f;
constexpr float kFadeOutStart = 0.9f;
constexpr float kFadeOutEnd = 1.0f;
// The tentacles' wave and where they hang from the body.
constexpr float kWaveAmplitude = 15.0f;
constexpr float kTentacleOffset = 5.0f;
// The air bubbles of the death.
constexpr int kDeathBubbles = 50;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

// Brings any phase into 0 to 1; fmod keeps the sign, so -0.25 stays -0.25 and needs the added 1 to
// become 0.75.
float wrap01(float x) {
  const float w = std::fmod(x, 1.0f);
  return w < 0.0f ? w + 1.0f : w;
}

// A grid showing the frame of the skin at the frame's own size; a missing
// frame leaves a plain grid of its size.
MeshSkin* frameGrid(const char16_t* skinName, int columns, int rows) {
  auto* mesh = new MeshSkin();
  mesh->init(columns, rows);
  if (auto* source = dynamic_cast<Quad*>(EffectRules::findSkin(skinName)))
    mesh->setFrameUV(source, false, false, false);
  else
    mesh->resetUV(1.0f, 1.0f);
  mesh->layoutGrid(-1.0f, -1.0f);
  return mesh;
}

}  // namespace JellyfishFile

namespace JF = JellyfishFile;

Jellyfish::Jellyfish() {
  bMayCarryKey = true;
  coronaSize = kCoronaSize;
  points = kPoints;
  for (int32_t kind : {DROP_POWERUP, DROP_GIFT}) {
    dropChance[kind] = JF::kDropChance;
    dropCount[kind] = 1;
  }
  MeshSkin* bodySkin = JF::frameGrid(u"jellyfish:0", JF::kBodyColumns, JF::kBodyRows);
  bodySkin->updateVertices();
  // The grid is newly made for this one jellyfish, so the body is marked as its owner; the
  // tentacles' grid is handled the same way.
  bOwnsSkin = true;
  setSkin(bodySkin);
  MeshSkin* trail = JF::frameGrid(u"jellyfish:1", JF::kTentacleColumns, JF::kTentacleRows);
  trail->setAlignment(JF::kAlignRightMiddle);
  // Freezing keeps the undeformed grid that updateShape returns to before each wave, so it must
  // come before the first updateShape call.
  trail->freezeGrid();
  trail->updateVertices();
  tentacles.bOwnsSkin = true;
  tentacles.setSkin(trail);
  // A random start keeps jellyfish from pulsing in step; on the server the phase stays 0.
  if (!JF::onServer()) pulsePhase = gameRandomFloat();
  updateShape();
}

Jellyfish::~Jellyfish() = default;

MeshSkin* Jellyfish::body() const { return dynamic_cast<MeshSkin*>(pSkin); }
MeshSkin* Jellyfish::tentacleSkin() const { return dynamic_cast<MeshSkin*>(tentacles.pSkin); }

void Jellyfish::tick(double time, double delta) {
  if (navigator) {
    navigator->tick(time, delta);
    position = navigator->position;
    rotation = V3(0.0f, 0.0f, navigator->heading);
  }
  // Must come before updateShape, whose local2world call places the tentacles by this transform.
  updateXform();
  if (!JF::onServer()) {
    // At phase 0.9 a delta of 0.5 gives 1.025, which wraps to 0.025. The addition below covers a
    // negative sum.
    const auto p = float(delta * JF::kPulseRate + double(pulsePhase));
    pulsePhase = std::fmod(p, 1.0f);
    if (p < 0.0f) pulsePhase += 1.0f;
    updateShape();
  }
  tickRules(time, delta);
}

void Jellyfish::updateShape() {
  // The two bulges run half a cycle apart, so one is under way while the other starts again.
  const float a = JF::wrap01(pulsePhase);
  const float b = JF::wrap01(pulsePhase - 0.5f);
  if (MeshSkin* mesh = body()) {
    // Scales and offsets are reset first, because the bumps below are applied on top of what the
    // columns hold.
    mesh->setColumnScale(1.0f);
    for (int i = 0; i < mesh->knotsX; ++i) mesh->columnOffset[i] = 0.0f;
    // Squaring the phase makes a bulge start slowly and speed up on its way from 1.5 to -0.5. At
    // phase 0.25 the centres are 1.5 - 2 * 0.0625 = 1.375 and 1.5 - 2 * 0.5625 = 0.375.
    for (const float c : {JF::kBulgeStart - JF::kBulgeSweep * a * a, JF::kBulgeStart - JF::kBulgeSweep * b * b}) {
      mesh->scaleColumnsBump(c, JF::kBulgeWidth, JF::kBulgeSwell, 0.0f, 0.0f, JF::kFadeOutStart, JF::kFadeOutEnd);
      mesh->offsetColumnsBump(c, JF::kBulgeWidth, JF::kBulgePull, 0.0f, 0.0f, JF::kFadeOutStart, JF::kFadeOutEnd);
    }
    // The layout turns the column scales and offsets into the grid, so it follows both bumps.
    mesh->layoutGrid(-1.0f, -1.0f);
    mesh->setAlignment(JF::kAlignLeftMiddle);
    mesh->updateVertices();
  }
  if (MeshSkin* trail = tentacleSkin()) {
    // Goes back to the frozen grid; without this each wave would be added to the last one.
    trail->unfreezeGrid();
    // The wave's phase runs through two full turns per pulse cycle, so it does not jump when
    // pulsePhase wraps from 1 to 0.
    trail->addWave(2.0f * JF::kTwoPi * pulsePhase, JF::kWaveAmplitude, JF::kTwoPi, JF::kPi / 2.0f, 1.0f, 0.5f, 0.0f,
                   0.0f, 1.0f, 0.5f, 0.0f, 0.0f);
    trail->updateVertices();
  }
  // The offset is along the body's own x axis, so the joint turns with the body.
  tentacles.position = local2world(V3(JF::kTentacleOffset, 0.0f, 0.0f));
  tentacles.rotation = rotation;
  tentacles.updateXform();
}

void Jellyfish::render() {
  tentacles.render();
  Enemy::render();
}

void Jellyfish::local_construct() {
  Enemy::local_construct();
  local_setHealth(kHealth, -1);
  ObstacleRules::addHitSphere(*this, V3{}, kHitRadius);
}

void Jellyfish::local_onDamaged(GameObject*, V3 hitPosition, bool killed) {
  // A killing hit is left to local_onKilled, which plays the death's own sound.
  if (killed) return;
  ObstacleRules::playGroupAt(u"impactSquishes", hitPosition, -0.5f, 0.0f);
}

void Jellyfish::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  // Enemy's part of the kill runs on every side; the bubbles and sound are skipped on the server.
  if (JF::onServer()) return;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer)
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::bubbles, JF::kDeathBubbles, position, 10.0f, 100.0f,
                                                0.0f, JF::kTwoPi, 4.0f, 6.0f, 0xFFFFFFFFu, 0.5, 2.0));
  ObstacleRules::playAt(u"explosionUnderwater", position, -0.1f, 0.1f);
}

void Jellyfish::construct() { RPC_Jellyfish_construct::call(this); }
