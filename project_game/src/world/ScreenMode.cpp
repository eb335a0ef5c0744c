/*
 * Reports the graphics' screen size, with a fallback when no graphics exist.
 */
#include "world/ScreenMode.h"

#include "base/LogicalScreen.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"

int screenModeWidth() {
  const QelGraphics* g = qel ? qel->pQelGraphics.get() : nullptr;
  if (!g) return kLogicalScreenWidth;
  // A mode width of 0 or less counts as unset, so screenWidth is used.
  return g->videoModeWidth > 0 ? g->videoModeWidth : g->screenWidth;
}

int screenModeHeight() {
  const QelGraphics* g = qel ? qel->pQelGraphics.get() : nullptr;
  if (!g) return kLogicalScreenHeight;
  return g->videoModeHeight > 0 ? g->videoModeHeight : g->screenHeight;
}
