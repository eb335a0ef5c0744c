#pragma once
// The credits, opened from the main menu. Until its contents come it is a page with its title and BACK.

#include "menus/ContextMenuPage.h"

class ContextCredits : public ContextMenuPage {
 public:
  ContextCredits();
};
