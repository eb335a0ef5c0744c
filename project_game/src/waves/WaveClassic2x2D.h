#pragma once
// The wave titled "Rectangular Layouts": a grid of clusters of four centred
// 0.35 H above the middle. A cluster's members fly in one behind the other
// from beyond the lower left or right corner (the left half of the columns
// from the left), rise to the corners of a small square around the centre
// and then step on by a quarter turn every 1.5 s for as long as they live.
// Variant 0 has 4 x 2 clusters of two Morblets and two morblings; later
// variants 6 x 3 of two zappers and two optional barriers, which turn with
// their cluster. The cluster flight is shared with WaveClassic2x2E.

#include <cstdint>

#include "base/V3.h"
#include "world/Wave.h"

class Enemy;

class WaveClassic2x2D : public Wave {
  QEL_DECLARE_CLASS(WaveClassic2x2D)

 public:
  // How a cluster's member flies: its entry curve, cut off by its duration,
  // then four corners of the square, each with a wait after it.
  struct ClusterFlight {
    float entrySpeed = 0.0f;
    double entrySeconds = 0.0;
    // Member k's first corner lies at this angle plus k quarter turns.
    float firstCorner = 0.0f;
    // Each corner lies this much lower than the one before.
    float cornerDrop = 0.0f;
    float pointRate = 0.0f;
    double pointSeconds = 0.0;
  };

  WaveClassic2x2D();
  // The build, alike on every peer: no random draw.
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;

  // The square's radius: 30 / sin(pi / 4) in single precision, truncated (42).
  static float clusterRadius();
  // Column i's centre of a grid of that many columns, 120 apart around 0.
  static float columnCentre(int32_t i, int32_t columns);
  // -1 for the left half of the columns (integer division), +1 for the others.
  static double entrySide(int32_t i, int32_t columns);
  // Member k's navigation: orientation mode 1 unless it turns with the
  // cluster (a barrier, which also heads m quarter turns at corner m, where
  // every other member heads up), the entry replayed never, then the entry
  // curve from start to the cluster's centre and the four corners with
  // their waits, which repeat.
  static void flyCluster(Enemy* member, const ClusterFlight& flight, V3 start, V3 centre, int32_t k,
                         bool bTurnsWithCluster);
};
