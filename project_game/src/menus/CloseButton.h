#pragma once
// A button whose click closes whatever screen is on top at that moment.

#include "menus/MenuButton.h"

class CloseButton : public MenuButton {
 public:
  CloseButton(const V3& position, const UString& caption, const UString& hint);

  void onClick() override;
};
