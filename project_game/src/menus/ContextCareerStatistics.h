#pragma once
// The current player's career statistics, opened from the career hub. Until its contents come it is a page with
// its title and BACK.

#include "menus/ContextMenuPage.h"

class ContextCareerStatistics : public ContextMenuPage {
 public:
  ContextCareerStatistics();
};
