#pragma once
// What a submarine needs of its level item, which the level documents build:
// whether it is mirrored, read every frame.

class SubmarineItem {
 public:
  virtual ~SubmarineItem() = default;
  virtual bool isFlippedHorizontally() const = 0;
};
