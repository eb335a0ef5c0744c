#pragma once
// The profile rows of the players screen as one navigable entry: it draws
// nothing and has one focus point per profile row.

#include "gfx/Renderable.h"
#include "menus/FocusPointSource.h"

class ProfileItem : public Renderable, public FocusPointSource {
 public:
  // The row's point (-150, 135 - 30 x index) in cursor coordinates, for
  // each profile in use; (-1, -1, -1) past the last.
  void getFocusPoint(V3& point, int index) override;
};
