#pragma once
// The spaceship's paint and parts of the current player, opened from the career hub. Until its contents come it is
// a page with its title and BACK.

#include "menus/ContextMenuPage.h"

class ContextCustomization : public ContextMenuPage {
 public:
  ContextCustomization();
};
