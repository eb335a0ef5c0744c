#pragma once
// A swatch that stores its value into one field of the ship's paint record
// (a colour, a paint job or a level) and is marked while the field holds it.

#include <cstdint>

#include "menus/ColorSwatch.h"

class CustomizationSwatch : public ColorSwatch {
 public:
  // Coloured in its value; the target is not owned.
  CustomizationSwatch(bool bEnabled, uint32_t* target, uint32_t value);

  // Stores the value; no activation and no sound.
  void onClick() override;
  bool isSelected() const override;

  uint32_t* pTarget = nullptr;
  uint32_t value = 0;
};
