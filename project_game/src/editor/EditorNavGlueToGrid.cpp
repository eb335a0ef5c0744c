/*
 * Turns a spawn number into a knot of a formation grid and hands both to a new NavGlueToGrid.
 * Spawning reverses the number if asked to, lets walk replay the steps from the start knot, then
 * uses gridSequence to pick one of the grids the grid item has spawned. The walk keeps no state
 * between spawns, so a knot depends on the number, the item's fields and the size of the linked
 * grid item.
 */
#include "editor/EditorNavGlueToGrid.h"

#include <cstdlib>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "editor/EditorFormationGrid.h"
#include "input/QelInput.h"
#include "nav/NavGlueToGrid.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorNavGlueToGrid, EditorNavCommand, QEL_FACTORY(EditorNavGlueToGrid));

namespace editor_nav_glue_to_grid {

// DirectInput code.
constexpr int kKeyL = 0x26;

}  // namespace editor_nav_glue_to_grid

EditorNavGlueToGrid::EditorNavGlueToGrid() {
  pGrid.pOwner = this;
  editorSkin = findEditorSkin(u"editor_icons:12");
}

EditorNavGlueToGrid::~EditorNavGlueToGrid() {
  // The owner is cleared before the link is emptied, so the link no longer names this item while
  // the item is being destroyed.
  pGrid.pOwner = nullptr;
  pGrid.set(nullptr);
}

void EditorNavGlueToGrid::addPropertiesTo(PropertyContainer& container) {
  EditorNavCommand::addPropertiesTo(container);
  container.add(new PropertyLink<EditorFormationGrid>(u"pGrid", PROPERTY_LINK, &pGrid));
  container.add(new PropertyBool(u"bUseLocalCoordinates", 0, &bUseLocalCoordinates));
  container.add(new PropertyInt(u"gridSpawnSequenceDivider", 0, &gridSpawnSequenceDivider));
  PropertyContainer* range = container.add(new PropertyContainer(u"initialSpawnKnotRange", 0));
  range->add(new PropertyInt(u"left", 0, &left));
  range->add(new PropertyInt(u"top", 0, &top));
  range->add(new PropertyInt(u"right", 0, &right));
  range->add(new PropertyInt(u"bottom", 0, &bottom));
  container.add(new PropertyInt(u"initialSpawnKnotX", 0, &initialSpawnKnotX));
  container.add(new PropertyInt(u"initialSpawnKnotY", 0, &initialSpawnKnotY));
  container.add(new PropertyInt(u"initialSpawnDX", 0, &initialSpawnDX));
  container.add(new PropertyInt(u"initialSpawnDY", 0, &initialSpawnDY));
  container.add(new PropertyBool(u"bSpawnInReverse", 0, &bSpawnInReverse));
  container.add(new PropertyBool(u"bSpawnOppositePairs", 0, &bSpawnOppositePairs));
  container.add(new PropertyEnum(u"spawnPattern", 0, &spawnPattern, SPAWN_PATTERNS, nullptr));
}

void EditorNavGlueToGrid::initialRectangle(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
  const auto* grid = dynamic_cast<const EditorFormationGrid*>(pGrid.get());
  l = left;
  t = top;
  // A grid item 5 knots wide with right at -1 gives r = 4, its last column. left and top have no
  // such fallback and are taken as they stand.
  r = right >= 0 ? right : (grid ? grid->knotsX - 1 : 0);
  b = bottom >= 0 ? bottom : (grid ? grid->knotsY - 1 : 0);
}

int32_t EditorNavGlueToGrid::rectangleKnots() const {
  int32_t l, t, r, b;
  initialRectangle(l, t, r, b);
  // Both edges are inclusive, hence the + 1: columns 0 to 2 and rows 0 to 1 make 3 * 2 = 6 knots.
  return std::abs(b - t + 1) * std::abs(r - l + 1);
}

// In a 3 x 2 rectangle from (0, 0) with the step (1, 0), wrapping gives (0,0) (1,0) (2,0) (0,1)
// (1,1) (2,1), and spawn 6 is back at (0,0). Bouncing runs the second row the other way, from
// (2,1) to (0,1).
EditorNavGlueToGrid::Knot EditorNavGlueToGrid::walk(int32_t s) const {
  int32_t L0, T0, R0, B0;
  initialRectangle(L0, T0, R0, B0);
  int32_t x = initialSpawnKnotX, y = initialSpawnKnotY, dx = initialSpawnDX, dy = initialSpawnDY;
  int32_t l = L0, t = T0, r = R0, b = B0;
  // Restores the full rectangle once its rows or columns are used up. The step and the other
  // coordinate stay as they are; the calling rule resets its own coordinate.
  const auto restart = [&] {
    l = L0;
    t = T0;
    r = R0;
    b = B0;
  };
  // After a left or right edge: the rows used up shrink the rectangle.
  const auto rowRule = [&](int32_t inner) {
    // Leaving the first remaining row uses it up: t moves down and y follows it. In the 3 x 2
    // example t becomes 1 after the first row, and 2 > b after the second, which starts the
    // rectangle again.
    if (y == t) {
      ++t;
      if (t > b) {
        y = initialSpawnKnotY;
        restart();
      } else {
        y = t;
      }
    } else if (y == b) {
      --b;
      if (b < t) {
        y = initialSpawnKnotY;
        restart();
      } else {
        y = b;
      }
    } else {
      // A row between the edges, as when the start knot lies inside the rectangle, moves on by one
      // and leaves the bounds alone.
      y += inner;
    }
  };
  // After a top or bottom edge; its right-hand restart tests the rows.
  const auto columnRule = [&](int32_t inner) {
    if (x == l) {
      ++l;
      if (l > r) {
        x = initialSpawnKnotX;
        restart();
      } else {
        x = l;
      }
    } else if (x == r) {
      --r;
      x = r;
      if (b < t) {
        x = initialSpawnKnotX;
        restart();
      }
    } else {
      x += inner;
    }
  };
  for (int32_t i = 0; i < s; ++i) {
    if (bSpawnOppositePairs) {
      // In pairs, an even i makes no step, and as the last one it mirrors the knot through the
      // centre of the initial rectangle. So spawns 2k and 2k + 1 share step k: in the 3 x 2
      // example spawns 0 to 3 get (0,0), (2,1), (1,0) and (1,1).
      if (i == s - 1 && i % 2 == 0) {
        x = L0 + R0 - x;
        y = T0 + B0 - y;
      }
      if (i % 2 == 0) continue;
    }
    x += dx;
    y += dy;
    if (dx > 0 && x > r) {
      if (spawnPattern == PATTERN_WRAP) {
        x -= r - l + 1;
      } else if (spawnPattern == PATTERN_BOUNCE) {
        // The overshoot is reflected so that the edge column is used again in the next row: with r
        // = 2, x = 3 becomes 2 * 2 - 3 + 1 = 2.
        x = 2 * r - x + 1;
        dx = -dx;
      } else {
        x = r;
        dx = 0;
        // The turn must be chosen before rowRule, which changes t and y. A 3 x 3 spiral from (0,0)
        // visits (1,0) (2,0) (2,1) (2,2) (1,2) (0,2) (0,1) and ends at (1,1).
        dy = y == t ? 1 : -1;
      }
      rowRule(1);
    } else if (dx < 0 && x < l) {
      if (spawnPattern == PATTERN_WRAP) {
        x += r - l + 1;
      } else if (spawnPattern == PATTERN_BOUNCE) {
        x = 2 * l - x - 1;
        dx = -dx;
      } else {
        x = l;
        dx = 0;
        dy = y == t ? 1 : -1;
      }
      rowRule(-1);
    } else if (dy > 0 && y > b) {
      if (spawnPattern == PATTERN_WRAP) {
        y -= b - t + 1;
      } else if (spawnPattern == PATTERN_BOUNCE) {
        y = 2 * b - y + 1;
        dy = -dy;
      } else {
        y = b;
        dy = 0;
        dx = x == l ? 1 : -1;
      }
      columnRule(1);
    } else if (dy < 0 && y < t) {
      // The top edge's own formulas: the wrap reflects, the bounce adds 1.
      if (spawnPattern == PATTERN_WRAP) {
        y = t + b - y - 1;
      } else if (spawnPattern == PATTERN_BOUNCE) {
        y += 1;
        dy = -dy;
      } else {
        y = t;
        dy = 0;
        dx = x == l ? 1 : -1;
      }
      columnRule(-1);
    }
  }
  return {x, y};
}

int32_t EditorNavGlueToGrid::reversedSequence(int32_t s) const {
  // Wrapped into the rectangle: a sequence beyond it counts round again
  // instead of going negative.
  const int32_t count = rectangleKnots();
  const int32_t reversed = count - s - 1;
  // With 6 knots, spawn 0 becomes 5, spawn 5 becomes 0, and spawn 6 gives -1, which wraps to 5.
  // The test on count avoids a remainder by zero for an empty rectangle.
  return count > 0 ? ((reversed % count) + count) % count : 0;
}

int32_t EditorNavGlueToGrid::gridSequence(int32_t s) const {
  // Integer division groups the spawns: with the default divider of 999, spawns 0 to 998 share
  // grid 0 and spawn 999 takes grid 1.
  if (gridSpawnSequenceDivider >= 1) return s / gridSpawnSequenceDivider;
  QEL_LOG(u"Warning: grid glue item %d has the grid spawn sequence divider %d; it counts as 1.", editorObjectUID,
          gridSpawnSequenceDivider);
  return s;
}

NavCommand* EditorNavGlueToGrid::spawnInGameNavCommandPartial(int32_t& sequence) {
  auto* gridItem = dynamic_cast<EditorFormationGrid*>(pGrid.get());
  if (!gridItem) ErrorManager::failedStatement("pGrid!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  // The sequence is a reference, so the caller gets the reversed number back. The walk, the choice
  // of grid and the record below all use that same number.
  if (bSpawnInReverse) sequence = reversedSequence(sequence);
  const Knot knot = walk(sequence);
  auto* command = new NavGlueToGrid();
  registerInGame(command);
  QelBase* grid = gridItem ? gridItem->runtime_findSpawnedObject(gridSequence(sequence)) : nullptr;
  if (!grid)
    QEL_LOG(u"Warning: grid glue item %d finds no grid for spawn %d; the command has none.", editorObjectUID,
            sequence);
  command->setup(grid, knot.x, knot.y, bUseLocalCoordinates);
  postReplicateInGame(command);
  runtime_addSpawnedObject(sequence, command);
  return command;
}

bool EditorNavGlueToGrid::handleEvent(const Event& event) {
  if (isEditorActive() && event.type == EVENT_KEY &&
      keyPressedWith(editor_nav_glue_to_grid::kKeyL, QelInput::MODIFIERS_CTRL)) {
    if (auto* grid = dynamic_cast<EditorFormationGrid*>(objectUnderMouse())) {
      pGrid.set(grid);
      sendEditEvent(EVENT_VALUE_CHANGED);
      return true;
    }
  }
  return EditorObject::handleEvent(event);
}

void EditorNavGlueToGrid::render() {
  EditorNavCommand::render();
  auto* grid = dynamic_cast<Renderable*>(pGrid.get());
  // The closing 0 makes drawOutline use the first colour at both ends.
  if (grid && isEditorActive()) drawOutline(position, grid->position, 0xFF808080, 0);
}
