#pragma once
// The editor GUI's standard look: 20-pixel lines, the small font and a frame
// family of its own for every style.

#include <cstdint>

#include "editor/GUItheme.h"

class GUIthemeStandard : public GUItheme {
 public:
  // The frame family of each style; none for style 0 (no frame).
  static constexpr const char16_t* kFamilies[STYLE_COUNT] = {
      nullptr,
      u"gui-invisible",
      u"gui-standard-generic",
      u"gui-standard-thickframe",
      u"gui-standard-thinframe",
      u"gui-standard-groove",
      u"gui-standard-panel-bevelinner",
      u"gui-standard-editbox",
      u"gui-standard-button",
      u"gui-standard-button-nogroove",
      u"gui-standard-tab",
      u"gui-standard-tab-selected",
  };
  static constexpr int32_t STYLE_THICKFRAME = 3;
  static constexpr int32_t STYLE_TAB = 10;
  static constexpr int32_t STYLE_TAB_SELECTED = 11;

  // Line height 20, caption gap 3, frame margin 1, borders 5, "fontSmall".
  GUIthemeStandard();
  ~GUIthemeStandard() override;

  // The thick frame also widens this theme's frame margin to 2 for the items
  // made after it; the tabs set the item's borders to 10, 5, 5, 10 first.
  void setStyle(GUIitem* item, int32_t style) override;

  // The family registered under the name (fatal when missing) given to the
  // item; shared with the minimal theme.
  static void applyFamily(GUIitem* item, const char16_t* family);
};
