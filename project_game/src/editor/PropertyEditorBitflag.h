#pragma once
// The panel's row for a word of flag bits: focused, it opens one check item
// per named bit (at most 32) below it; choosing an item toggles its bit, and
// the list stays open.

#include "editor/PropertyEditorItem.h"

class PropertyEditorBitflag : public PropertyEditorItem {
 public:
  static constexpr char16_t BITFLAG_PREFIX = 0x0083;
  static constexpr char16_t BIT_SET = 0x000E;
  static constexpr char16_t BIT_CLEAR = 0x000D;
  static constexpr int32_t MOST_BITS = 32;

  PropertyEditorBitflag(GUItheme* theme, Property* property);
  ~PropertyEditorBitflag() override;

  void layout(V3& position, int32_t rowWidth) override;
  virtual void beginEdit();
  virtual void endEdit();
  bool onEvent(const Event& event) override;
  // A chosen item toggles bit 1 << i and its check mark.
  bool onChildEventDone(const Event& event) override;

  bool bOpen = false;
};
