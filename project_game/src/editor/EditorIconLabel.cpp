/*
 * Draws one resource icon after its children and notes on each tick whether the mouse is over it;
 * without a screen or a skin nothing is hovered.
 */
#include "editor/EditorIconLabel.h"

#include "engine/Context.h"
#include "engine/Qel.h"

EditorIconLabel::EditorIconLabel(const UString& labelName) : name(labelName) { icon.bHasInvXform = true; }

EditorIconLabel::~EditorIconLabel() = default;

void EditorIconLabel::tick(double time, double delta) {
  tickChildren(time, delta);
  const Context* screen = qel ? qel->pCurrentContext : nullptr;
  bHovered = screen && !icon.bHidden && icon.pSkin && icon.hitTest(screen->getMousePosition());
}

void EditorIconLabel::render() {
  QelBase::render();
  if (!icon.bHidden) icon.render();
}
