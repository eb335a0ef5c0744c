#pragma once
// The navigation item that glues each spawned enemy to one knot of the grid
// that a formation-grid item (pGrid) spawned. The knot of a spawn is found by
// a walk through a rectangle of knots, recomputed from its start for every
// spawn: row by row wrapping, bouncing in a zigzag or turning inwards in a
// spiral at the rectangle's edges, optionally from its end or in mirrored
// pairs. The grid of spawn s is the item's grid number s / divider.
//
// In the editor it draws an arrow to its grid; Ctrl+L over a grid item links it.

#include <cstdint>

#include "editor/EditorNavCommand.h"
#include "object/TargetLink.h"

class EditorFormationGrid;
struct Event;

class EditorNavGlueToGrid : public EditorNavCommand {
  QEL_DECLARE_CLASS(EditorNavGlueToGrid)

 public:
  static constexpr int32_t PATTERN_WRAP = 0;
  static constexpr int32_t PATTERN_BOUNCE = 1;
  static constexpr int32_t PATTERN_TURN = 2;
  static constexpr int32_t SPAWN_PATTERNS = 3;

  struct Knot {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Knot&) const = default;
  };

  // The editor skin "editor_icons:12".
  EditorNavGlueToGrid();
  ~EditorNavGlueToGrid() override;

  // EditorNavCommand's; while the level is edited an arrow to the grid item.
  void render() override;
  // Ctrl+L over a formation-grid item links it, then a change event; handled.
  // Every other event goes to EditorObject's.
  bool handleEvent(const Event& event) override;
  // EditorNavCommand's, then "pGrid", "bUseLocalCoordinates",
  // "gridSpawnSequenceDivider", "initialSpawnKnotRange" ("left", "top",
  // "right", "bottom"), the start knot and step, "bSpawnInReverse",
  // "bSpawnOppositePairs" and "spawnPattern".
  void addPropertiesTo(PropertyContainer& container) override;

  // Failed check "pGrid!=NULL" without a grid item. With bSpawnInReverse the
  // caller's sequence is reversed over the rectangle (wrapped into it). The
  // walk's knot, a NavGlueToGrid registered and set up on the grid of the
  // sequence (none, logged, when that grid is gone), the post-replicate
  // pair, recorded under the sequence.
  NavCommand* spawnInGameNavCommandPartial(int32_t& sequence) override;

  // The rectangle's knot count, with a negative right or bottom taken from
  // the grid item (1 x 1 without one).
  int32_t rectangleKnots() const;
  // The knot of spawn s by the walk.
  Knot walk(int32_t s) const;
  // Spawn s counted from the rectangle's end, wrapped into [0, knots).
  int32_t reversedSequence(int32_t s) const;
  // The grid sequence of spawn s (a divider below 1 counts as 1, logged).
  int32_t gridSequence(int32_t s) const;

  // An EditorFormationGrid; emptied when it is deleted.
  TargetLink pGrid;
  bool bUseLocalCoordinates = false;
  int32_t gridSpawnSequenceDivider = 999;
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = -1;
  int32_t bottom = -1;
  int32_t initialSpawnKnotX = 0;
  int32_t initialSpawnKnotY = 0;
  int32_t initialSpawnDX = 1;
  int32_t initialSpawnDY = 0;
  bool bSpawnInReverse = false;
  bool bSpawnOppositePairs = false;
  int32_t spawnPattern = PATTERN_WRAP;

 private:
  // The initial rectangle (L0, T0, R0, B0).
  void initialRectangle(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
};
