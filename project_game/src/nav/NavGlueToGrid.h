#pragma once
// A ride on one knot of a formation grid: every frame the knot's position
// and heading. Where the role is not a client, a grid that is gone (or was
// never set) removes the owning enemy instead of leaving it at a stale knot.

#include <cstdint>

#include "object/TargetLink.h"
#include "nav/NavCommand.h"

class FormationGridInterface;

class NavGlueToGrid : public NavCommand {
  QEL_DECLARE_CLASS(NavGlueToGrid)

 public:
  NavGlueToGrid();
  ~NavGlueToGrid() override;

  void update(double time, double delta) override;
  // The command's state, then the grid reference (an object that is no grid
  // puts the packet into its error state), knotX, knotY as signed varints
  // and bUseLocalCoordinates as a bit.
  void netSerializeState(Packet& packet) override;
  // A grid reference that is no formation grid is taken as none.
  void local_setup(QelBase* newGrid, int32_t x, int32_t y, bool useLocalCoordinates);
  // Sends the call that every side runs.
  void setup(QelBase* newGrid, int32_t x, int32_t y, bool useLocalCoordinates);

  // The live grid, or none.
  FormationGridInterface* getGrid() const;

  TargetLink grid;
  int32_t knotX = 0;
  int32_t knotY = 0;
  bool bUseLocalCoordinates = false;
};
