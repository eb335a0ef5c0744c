#pragma once
// A row of the level editor's property panel. For now every kind of row is
// this plain one: a framed line of the minimal theme, 200 wide and one line
// high, that shows "name: value"; containers hold their child rows below
// them. Editing values in place comes with the property inspector.

#include <cstdint>

#include "base/V3.h"
#include "editor/GUIitem.h"

class Property;

class PropertyEditorItem : public GUIitem {
 public:
  static constexpr int32_t ROW_STYLE = 8;

  // On the theme (the minimal one), for the property (not owned).
  PropertyEditorItem(GUItheme* theme, Property* property);
  ~PropertyEditorItem() override;

  // Places the row at position (in its parent's coordinates) with the width,
  // its child rows below it, and moves position below the last of them.
  virtual void layout(V3& position, int32_t rowWidth);

  // The caption from the property's name and current value.
  void updateCaption();

  Property* pProperty = nullptr;
};
