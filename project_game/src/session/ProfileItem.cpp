/*
 * Turns a row index into the cursor point of that profile's row, while the direct parent is a
 * Context.
 */
#include "session/ProfileItem.h"

#include "engine/Context.h"
#include "session/MyGlobal.h"

void ProfileItem::getFocusPoint(V3& point, int index) {
  auto* screen = dynamic_cast<Context*>(getParent());
  if (!screen || index < 0 || index >= theGlobal->profileManager.countProfiles()) {
    point = V3(-1.0f, -1.0f, -1.0f);
    return;
  }
  point = screen->worldToCursor(V3(-150.0f, 135.0f - 30.0f * float(index), 0.0f));
}
