#pragma once
// A row of the level editor's property panel: a framed line of the minimal
// theme that shows a prefix symbol and the property's name at the left and
// its value at the right. The kinds of row (one per property class) add
// nesting, toggles, lists and edit fields. Every change a row makes sends
// a changed event from the row, which the editor screen answers by telling
// the edited object and laying the panel out again.

#include <cstdint>
#include <vector>

#include "base/UString.h"
#include "base/V3.h"
#include "editor/GUIitem.h"

class ContextEditor;
class GUIValueItem;
class Property;

class PropertyEditorItem : public GUIitem {
 public:
  static constexpr int32_t ROW_STYLE = 8;
  static constexpr int32_t ROW_HEIGHT = 10;
  static constexpr int32_t ROW_WIDTH = 200;
  // The width of a list's value items and of an edit field.
  static constexpr int32_t EDITOR_WIDTH = 100;
  static constexpr UColor ROW_WHITE = 0xFFFFFFFF;

  // On the theme (the minimal one), for the property (not owned).
  PropertyEditorItem(GUItheme* theme, Property* property);
  ~PropertyEditorItem() override;

  // Places the row's first line below position (in its parent's
  // coordinates) at the width and moves position below the space it uses.
  virtual void layout(V3& position, int32_t rowWidth);
  // The frame, then the label and the value on the first line.
  void render() override;

  bool isReadOnly() const;
  // The key went down this frame with Ctrl as the only modifier.
  static bool ctrlKeyPressed(int code);
  // The label: the prefix and the property's name.
  UString labelText() const;
  // The editor screen whose panel holds the row, or none.
  ContextEditor* findEditor() const;

  Property* pProperty = nullptr;
  UString prefix;
  int32_t rowHeight = ROW_HEIGHT;

 protected:
  // The changed event from the row to itself, through the usual dispatch.
  void sendChanged();

  // The value items of an enumeration or bit-flag list, hidden until the list
  // opens.
  GUIValueItem* addValueItem(const UString& itemCaption);
  // Shows or hides the items, the row height multiplied or divided by the
  // item count + 1, then the changed event; nothing for a read-only row or
  // a list already in that state.
  void setListOpen(bool& bOpen, bool bNowOpen);
  // Item i (from 1) right-aligned on line i + 1 of the row.
  void placeValueItems(int32_t rowWidth);
  // The index of the value item that sent the event, or -1.
  int32_t valueItemIndex(const QelBase* sender) const;

  std::vector<GUIValueItem*> valueItems;
};
