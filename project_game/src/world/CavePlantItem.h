#pragma once
// What a cave plant's pod needs of its stalk's level item, which the level
// documents build: the stalk's tip in level coordinates, the heading of its
// path at that end (0 without a path), the fruit colour and the scaling.

#include "base/UString.h"
#include "base/V3.h"

class CavePlantItem {
 public:
  virtual ~CavePlantItem() = default;
  virtual V3 getBezierPoint() = 0;
  virtual float getEndHeading() = 0;
  virtual UColor getFruitColor() const = 0;
  virtual float getOverallScaling() const = 0;
};
