#pragma once
// One medal of a cabinet on the medals page: one to three stacked copies of
// its picture (more for a medal earned more often, the count below it), or a
// dark silhouette when it was never earned. Pointed at while the camera is at
// a cabinet, it grows and shows its name and the condition for earning it.
// The item's own skin serves for its bounds and hit test only.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"
#include "menus/FocusPointSource.h"

class MedalItem : public Renderable, public FocusPointSource {
 public:
  // Skin medalId + skinOffset of "medals" at cabinet + (local x, 0.8 local y,
  // local z); the name and condition texts of the medal's keys; the copies.
  MedalItem(int32_t medalId, int32_t skinOffset, const V3& cabinet, const V3& local, int32_t count);
  ~MedalItem() override;

  // The copies; the silhouette's colour; the hover (only at a cabinet, where
  // the zoom is below 1.1) and the scale that follows it.
  void tick(double time, double delta) override;
  // The copies, then the name and condition at full hover and the count above 1.
  void render() override;
  // The item's transform, then the copies take it as their parent transform.
  void updateXform() override;
  // One point at the item's position in cursor coordinates while focusable.
  void getFocusPoint(V3& point, int index) override;

  bool bFocusable = true;
  V3 pagePosition;
  UString name;
  UString hint;
  int32_t medalId = 0;
  double hover = 0.0;
  int32_t count = 0;
};
