/*
 * Runs the wave as a small state machine: local_createWave() enters state 1, each state change has
 * buildStage() set up that stage, and tick() on the server moves to the next state once the enemy
 * layer has no child left. The field lastBuiltStage links these steps, since a stage is built only
 * straight after its predecessor, and netSerializeState() keeps it in step with a copied state. A
 * stage is laid out from one angle, the direction of its edge, so the same code serves all four.
 */
#include "waves/Wave4CardinalDirections.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "waves/StagedWaveState.h"
#include "waves/WaveSpawn.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(Wave4CardinalDirections, Wave, QEL_FACTORY(Wave4CardinalDirections));

namespace Wave4CardinalDirectionsLocal {

// The stages' edges: top, left, bottom, right.
constexpr float kDirections[Wave4CardinalDirections::STAGES] = {1.5707964f, 3.1415927f, -1.5707964f, 0.0f};
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kTurnRate = 1.0f;
// The warning ring beyond the stage's edge, at 0.75 of the reach.
constexpr double kStripShare = 0.75;
// 6 x 4 knots, 50 apart, waving on their top side.
constexpr int32_t kColumns = 6;
constexpr int32_t kRows = 4;
constexpr float kGridWidth = 250.0f;
constexpr float kGridHeight = 150.0f;
constexpr float kWaveAmplitude = 20.0f;
constexpr double kWaveTimeFactor = 3.1415927;
// A row releases one creature every 0.1 s from 1.0 + 0.6 i s on.
constexpr double kFirstRelease = 1.0;
constexpr double kRowDelay = 0.6000000000000001;
constexpr double kReleaseSeconds = 0.1;
// The egg and the egg layer inside it, which once hatched flies curves from
// point to point in a box in units of W and H.
constexpr float kEggScale = 0.8f;
constexpr int32_t kEggCoin = 0;
constexpr int32_t kEggLayerStyle = 1;
constexpr int32_t kMorbletStyle = 0;
constexpr int32_t kFramePerStage = 6;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kLookAtPlayer = 2;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kHatchedLoopMode = 2;
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.8f, kCurveTop = 0.8f, kCurveRight = 0.8f, kCurveBottom = -0.5f;
constexpr float kCurveHandle = 200.0f;
// The entry: from a circle of 1.5 H, 45 degrees beside the edge, swinging to
// the grid's place; cut after one of its two seconds, while the glue blends
// the creature onto its knot over a second.
constexpr double kEntryRadius = 1.5;
constexpr float kEntryOutHandle = 400.0f;
constexpr float kEntryInHandle = 100.0f;
constexpr float kEntrySpeed = 0.5f;
constexpr double kEntrySeconds = 1.0;
constexpr int32_t kGlueInterpolation = 2;
constexpr float kGlueRate = 1.0f;

// Turns an angle and a length into a vector in the play plane; buildStage() uses it both for start
// points and for Bezier handles.
V3 along(float angle, float length) { return V3(length * std::cos(angle), length * std::sin(angle), 0.0f); }

Morblet* makeEggLayer(int32_t frame) {
  auto* layer = WaveSpawn::make<MorbletEggLayer>();
  layer->setSkinStyle(kEggLayerStyle, frame);
  layer->setFace(kPilotFace);
  layer->setLookMode(kLookAtPlayer);
  return layer;
}

// Row i's creature: an egg around an egg layer, an egg layer, a Morblet or a
// morbling.
Enemy* makeRowObject(int32_t row, int32_t frame) {
  switch (row) {
    case 0: {
      // Two navigators are at work here. The egg is what gets returned, so the entry and the glue
      // that buildStage() adds go to the egg's navigator, while the layer's own navigator holds
      // just the curve flight for after hatching.
      auto* egg = WaveSpawn::make<EggShell2>([](EggShell2& e) { e.construct(kEggScale, kEggCoin); });
      Morblet* layer = makeEggLayer(frame);
      layer->navigator->setOrientationMode(kOrientAlong);
      layer->navigator->setLoopMode(kHatchedLoopMode);
      egg->setContents(layer);
      WaveSpawn::command<NavGotoCurve>(layer->navigator, [](NavGotoCurve& c) {
        c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
      });
      return egg;
    }
    case 1:
      return makeEggLayer(frame);
    case 2: {
      auto* morblet = WaveSpawn::make<Morblet>();
      morblet->setSkinStyle(kMorbletStyle, frame);
      morblet->setLookMode(kLookAtPlayer);
      return morblet;
    }
    // Row 3, the last of the four; the frame is not used for it.
    default:
      return WaveSpawn::make<MorblingEnemy>();
  }
}

}  // namespace Wave4CardinalDirectionsLocal

Wave4CardinalDirections::Wave4CardinalDirections() {
  titleTextId = textKey(u"WAVE4CARDINALDIRECTIONS");
}

void Wave4CardinalDirections::netSerializeState(Packet& packet) {
  // The clamp matters for a cleared wave, where state 5 gives 4, the last stage that can be built.
  // A machine that receives state 3 gets 3 here, so the later change to 4 passes the check in
  // local_onStateChange() and is built.
  if (StagedWaveState::serialize(packet, *this, STATE_CLEARED)) lastBuiltStage = std::min(state, STAGES);
}

void Wave4CardinalDirections::tick(double time, double delta) {
  QelBase::tick(time, delta);
  ClientScope client;
  // The state bounds keep the empty layer from advancing the wave before stage 1 or beyond the
  // cleared state: after stage 4 the state becomes 5 and this returns early from then on.
  if (client.bActive || state < 1 || state > STAGES) return;
  const GameWorld* GC = currentGameController();
  if (GC && GC->enemyLayer && !GC->enemyLayer->pFirstChild) gotoState(state + 1, 0.0);
}

// The state is tested first because the field is also empty between two stages, when the base test
// alone could end the wave too soon.
bool Wave4CardinalDirections::isFinished() { return state == STATE_CLEARED && Wave::isFinished(); }

void Wave4CardinalDirections::local_createWave() { gotoState(1, 0.0); }

void Wave4CardinalDirections::local_onStateChange() {
  if (state < 1 || state > STAGES) return;
  // Just the direct successor passes: after stage 2, state 3 builds, while 2 again or 4 is logged
  // and dropped.
  if (state != lastBuiltStage + 1) {
    QEL_LOG(u"Warning: stage %d of wave %d after stage %d builds nothing.", state, objectUID, lastBuiltStage);
    return;
  }
  lastBuiltStage = state;
  buildStage(state);
}

void Wave4CardinalDirections::buildStage(int32_t stage) {
  using namespace Wave4CardinalDirectionsLocal;
  const int32_t s = stage - 1;
  const float a = kDirections[s];
  // Stages 1 and 3 lie on the vertical axis and measure by H, stages 2 and 4 on the horizontal one
  // by W. The place is then about (0, 0.5 H) for stage 1 and (-0.5 W, 0) for stage 2.
  const float reach = s % 2 == 0 ? H() : W();
  const V3 place(0.5f * reach * std::cos(a), 0.5f * reach * std::sin(a), 0.0f);
  const float b = a + kPi;
  // The cast gives null both for no controller and for one of another type, and the turn is then
  // skipped.
  if (auto* gc = dynamic_cast<GameController*>(currentGameController())) gc->setBackgroundDirection(a, kTurnRate);
  if (stage > 1) {
    const float strip = scaled(reach, kStripShare);
    // Stage 1 never gets here, so an even s can only be 2, the bottom edge, which is why y is
    // always negative. For the sides, s = 1 is left and s = 3 is right.
    const V3 centre = s % 2 == 0 ? V3(0.0f, -strip * zoom, 0.0f) : V3((s == 1 ? -strip : strip) * zoom, 0.0f, 0.0f);
    addWarningStrip(centre, H(), false);
  }
  auto* stageGroup = WaveSpawn::into<EnemyGroup>(WaveSpawn::enemyContainer());
  auto* rowsGroup = WaveSpawn::memberOf<EnemyGroup>(*stageGroup);
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(kColumns, kRows, kGridWidth, kGridHeight);
  grid->setHeadingOptions(true, false);
  const FormationGridSettings::Intensity full, none{0.0f, 0.0f};
  grid->setWaveEffect(0.0f, kWaveAmplitude, kPi, kPi, kWaveTimeFactor, full, full, none, none);
  grid->requestUpdateKnots();
  // The grid sits beside the rows in the stage's group, not among them. It has to go as well
  // before the next stage can start, since tick() waits for an empty layer.
  stageGroup->addMember(grid);
  // The grid goes once the rows are gone.
  grid->setLinkedObject(rowsGroup);
  // Turning by the edge's angle less a quarter turn points the grid's own upward axis at the edge:
  // 0 for the top, a quarter turn for the left.
  grid->navigator->setPosition(place, a - kHalfPi, nullptr);

  const int32_t frame = kFramePerStage * stage;
  const float entry = scaled(H(), kEntryRadius);
  for (int32_t i = 0; i < kRows; ++i) {
    const float g = float(2 * (i % 2) - 1);
    // Six releases 0.1 s apart fill the 0.6 s between two rows, so the rows join into one steady
    // stream: row 0 runs from 1.0 to 1.5 s, row 1 from 1.6 to 2.1 s. A change to the column count
    // or to either delay opens a gap or makes rows overlap.
    const EnemyGenerator::Construction timing{.initialDelay = kFirstRelease + kRowDelay * double(i),
                                              .separationDelayMin = kReleaseSeconds,
                                              .separationDelayMax = kReleaseSeconds,
                                              .batchCount = 1,
                                              .bForceSpawnIfEmpty = false};
    auto* row = WaveSpawn::memberOf<EnemyGenerator>(*rowsGroup, [&](EnemyGenerator& e) { e.construct(timing); });
    // The sign g is -1 for even rows and +1 for odd ones, so the rows come in from alternate
    // sides. In stage 1, row 0 starts at 45 degrees, up and to the right, and its last handle
    // points left (180 degrees); row 1 starts at 135 degrees with that handle pointing right.
    const float c = a + g * kQuarterPi;
    const float e = a - g * kHalfPi;
    for (int32_t j = 0; j < kColumns; ++j) {
      // Odd rows fill their knots in reverse, matching their mirrored entry: the first creature of
      // row 1 takes column 5, the last column 0.
      const int32_t k = i % 2 == 0 ? j : kColumns - 1 - j;
      Enemy* enemy = makeRowObject(i, frame);
      row->addMember(enemy);
      WaveSpawn::command<NavGotoBezier>(
          enemy->navigator, [](NavGotoBezier& cmd) { cmd.setSpeed(kEntrySpeed, true); },
          [&](NavGotoBezier& cmd) {
            cmd.setPath(along(c, entry), along(b, kEntryOutHandle));
            cmd.setPath(place, along(e, kEntryInHandle));
            cmd.setDuration(kEntrySeconds);
          });
      WaveSpawn::command<NavGlueToGrid>(
          enemy->navigator, [&](NavGlueToGrid& cmd) { cmd.setup(grid, k, i, false); },
          [](NavGlueToGrid& cmd) { cmd.setInfluence(kGlueInterpolation, kGlueRate); });
    }
  }
}
