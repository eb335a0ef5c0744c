#pragma once
// The unlockables the current player can buy and switch, opened from the career hub. Until its contents come it is
// a page with its title and BACK.

#include "menus/ContextMenuPage.h"

class ContextCareerUnlockables : public ContextMenuPage {
 public:
  ContextCareerUnlockables();
};
