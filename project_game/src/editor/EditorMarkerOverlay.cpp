/*
 * Remembers which object, field and resource class a pick is for; nothing is picked here.
 */
#include "editor/EditorMarkerOverlay.h"

EditorMarkerOverlay::EditorMarkerOverlay() = default;

EditorMarkerOverlay::~EditorMarkerOverlay() = default;

void EditorMarkerOverlay::setTarget(QelBase* newTarget, Skin** newValue, const ClassInfo* newResourceClass) {
  target = newTarget;
  value = newValue;
  resourceClass = newResourceClass;
}
