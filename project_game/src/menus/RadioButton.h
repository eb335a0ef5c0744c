#pragma once
// One button of a group that shares an int variable: a click stores the
// button's own value there, and each button of the group shows its check
// mark while the variable holds its value.

#include <cstdint>

#include "menus/MenuButton.h"

class RadioButton : public MenuButton {
 public:
  // Width 50; the caption stands after the button in reading order.
  RadioButton(const V3& position, int32_t* variable, int32_t value, const UString& caption, const UString& hint);
  ~RadioButton() override;

  void render() override;
  void onClick() override;

  int32_t* pVariable = nullptr;  // the screen's, not owned
  int32_t value = 0;
};
