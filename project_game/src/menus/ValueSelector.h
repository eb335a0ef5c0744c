#pragma once
// Steps an int variable of its screen between two bounds with an arrow at
// each end of the frame, and shows the value as a number. A press within 50
// units of an arrow steps once; any press on it clicks. Each arrow is a focus
// point of its own, so keyboard navigation stops on either. In a
// right-to-left language the arrows swap their meaning.

#include <cstdint>

#include "menus/MenuItem.h"

class ValueSelector : public MenuItem {
 public:
  ValueSelector(const V3& position, int32_t* variable, int32_t minValue, int32_t maxValue, int32_t step,
                const UString& caption, const UString& hint);
  ~ValueSelector() override;

  void tick(double time, double delta) override;
  void render() override;
  // Index 0 the left arrow, 1 the right arrow; others (-1, -1, -1).
  void getFocusPoint(V3& point, int index) override;
  // The value as "%d".
  void renderValue(const V3& position) override;
  // Between the arrows: the frame less the arrows' insets and widths at
  // either end, so that a long value never runs under an arrow.
  float valueRoom() const override;

  int32_t* pVariable = nullptr;  // the screen's, not owned
  int32_t minValue = 0;
  int32_t maxValue = 0;
  int32_t step = 1;
};
