/*
 * Takes its pose each frame from one knot of a formation grid and, outside client scope, marks the
 * owner dead when no live grid is left. Calls and packets both check that a linked object is a
 * grid, and getGrid filters again at each use.
 */
#include "nav/NavGlueToGrid.h"
#include "nav/NavigationCalls.h"

#include "base/RememberedCast.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "nav/FormationGridInterface.h"
#include "nav/Navigable.h"

QEL_REGISTER_CLASS(NavGlueToGrid, NavCommand, QEL_FACTORY(NavGlueToGrid));

namespace {

bool isGrid(QelBase* object) { return dynamic_cast<FormationGridInterface*>(object) != nullptr; }

} // namespace

NavGlueToGrid::NavGlueToGrid() : grid(this) {}

NavGlueToGrid::~NavGlueToGrid() { grid.set(nullptr); }

FormationGridInterface* NavGlueToGrid::getGrid() const {
  auto* knots = rememberedCast<FormationGridInterface>(grid.get());
  // A grid marked for removal may still be linked, so it is asked as well and counts as none.
  return knots && !knots->isGridDead() ? knots : nullptr;
}

void NavGlueToGrid::update(double, double) {
  if (FormationGridInterface* knots = getGrid()) {
    knots->getKnotPosition(&position, knotX, knotY, &heading, bUseLocalCoordinates);
    // Without this return a glued enemy would go on to the removal below.
    return;
  }
  ClientScope scope;
  // A client keeps the last knot's pose here and leaves the removal to the other side.
  if (scope.bActive) return;
  if (Navigable* owner = getOwner()) owner->bDead = true;
}

void NavGlueToGrid::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioLink(packet, grid, isGrid, u"a glued command's grid that is no grid");
  packet.doVarInt(&knotX);
  packet.doVarInt(&knotY);
  packet.doBoolean(&bUseLocalCoordinates);
}

void NavGlueToGrid::local_setup(QelBase* newGrid, int32_t x, int32_t y, bool useLocalCoordinates) {
  grid.set(isGrid(newGrid) ? newGrid : nullptr);
  // The indices are stored unchecked, because getKnotPosition clamps them to the grid.
  knotX = x;
  knotY = y;
  bUseLocalCoordinates = useLocalCoordinates;
}

void NavGlueToGrid::setup(QelBase* newGrid, int32_t x, int32_t y, bool useLocalCoordinates) {
  RPC_NavGlueToGrid_setup::call(this, newGrid, x, y, useLocalCoordinates);
}
