#pragma once
// What a crystal placed in a level needs of its level item, which the level
// documents build: the rail distance past which the crystal is removed (0
// or less: never by the rail). Its place, turn, scale and colour are the
// item's own as a drawn object.

class CrystalItem {
 public:
  virtual ~CrystalItem() = default;
  virtual float getDisappearLength() const = 0;
};
