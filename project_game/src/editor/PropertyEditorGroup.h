#pragma once
// The panel's row for a group of properties: its child rows below it,
// indented by 10 at the same right edge while it is expanded; a click folds
// or unfolds it.

#include "editor/PropertyEditorItem.h"

class PropertyEditorGroup : public PropertyEditorItem {
 public:
  static constexpr char16_t GROUP_PREFIX = 0x0080;
  static constexpr UColor GROUP_COLOUR = 0xFFC0FFFF;
  static constexpr int32_t INDENT = 10;

  PropertyEditorGroup(GUItheme* theme, Property* property);
  ~PropertyEditorGroup() override;

  // The row, then its child rows while expanded (hidden while folded).
  void layout(V3& position, int32_t rowWidth) override;
  // A click inverts expanded and sends the changed event.
  bool onEvent(const Event& event) override;

  bool bExpanded = true;
};
