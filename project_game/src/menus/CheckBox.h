#pragma once
// A box that toggles a bool variable of its screen as a touch goes down over
// it, and shows a check mark while the variable is true.

#include "menus/MenuItem.h"

class CheckBox : public MenuItem {
 public:
  // Width 50.
  CheckBox(const V3& position, bool* flag, const UString& caption, const UString& hint);
  ~CheckBox() override;

  void tick(double time, double delta) override;
  void render() override;

  bool* pFlag = nullptr;  // the screen's, not owned
};
