#include "editor/EditorMarkerOverlay.h"

EditorMarkerOverlay::EditorMarkerOverlay() = default;

EditorMarkerOverlay::~EditorMarkerOverlay() = default;
