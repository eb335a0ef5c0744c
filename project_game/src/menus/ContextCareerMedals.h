#pragma once
// The medals the current player has earned, opened from the career hub. Until its contents come it is a page with
// its title and BACK.

#include "menus/ContextMenuPage.h"

class ContextCareerMedals : public ContextMenuPage {
 public:
  ContextCareerMedals();
};
