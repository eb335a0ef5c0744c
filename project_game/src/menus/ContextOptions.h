#pragma once
// The options page, opened from the main menu. Until its contents come it is a page with its title and BACK.

#include "menus/ContextMenuPage.h"

class ContextOptions : public ContextMenuPage {
 public:
  ContextOptions();
};
