#pragma once
// What the movement needs of an object that a navigator moves, or in whose
// frame a command places another, which the enemies build: a game object with
// its navigator and its attack call.

#include <cstdint>

#include "base/V3.h"
#include "world/GameObject.h"

class Navigator;

class Navigable : public GameObject {
 public:
  // The navigator that moves the object; none before its construction.
  virtual Navigator* getNavigator() const = 0;
  // The sender of the object's attack at the point, on every side.
  virtual void attack(V3 at, int32_t attackType) = 0;
};
