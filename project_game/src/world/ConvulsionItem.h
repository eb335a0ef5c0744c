#pragma once
// What a polyp spawner needs of the level item that placed it, which the
// level documents build: how many convulsions it starts, the delays before
// the first and between the others, where its sound plays, and the
// convulsion itself, started on the item's linked scenery quad.

#include <cstdint>

#include "base/V3.h"

class ConvulsionItem {
 public:
  virtual ~ConvulsionItem() = default;
  virtual int32_t getNumConvulsions() const = 0;
  virtual double getInitialDelay() const = 0;
  virtual double getSeparationDelay() const = 0;
  // The item's position in level coordinates.
  virtual V3 getItemPosition() const = 0;
  // One convulsion of the linked quad with the item's intensity and rate;
  // false, and nothing, without a quad.
  virtual bool convulseScenery() = 0;
};
