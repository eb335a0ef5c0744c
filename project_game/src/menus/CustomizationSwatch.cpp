/*
 * Clicking writes through pTarget and selection is read back from it, so swatches sharing a target
 * stay exclusive without knowing each other.
 */
#include "menus/CustomizationSwatch.h"

CustomizationSwatch::CustomizationSwatch(bool bEnabled_, uint32_t* target, uint32_t value_)
    : ColorSwatch(bEnabled_), pTarget(target), value(value_) {
  color = value_;
}

void CustomizationSwatch::onClick() { *pTarget = value; }

bool CustomizationSwatch::isSelected() const { return *pTarget == value; }
