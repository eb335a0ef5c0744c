/*
 * Shows a flag word as a row with one value item per named bit, each captioned with a check mark
 * and the bit's name. The constructor adds the items in bit order, so an item's index is its bit
 * number, and onChildEventDone depends on that.
 */
#include "editor/PropertyEditorBitflag.h"

#include "editor/GUIValueItem.h"
#include "object/Event.h"
#include "object/PropertyBitflag.h"

PropertyEditorBitflag::PropertyEditorBitflag(GUItheme* theme, Property* property)
    : PropertyEditorItem(theme, property) {
  prefix = UString(1, BITFLAG_PREFIX);
  auto* bits = dynamic_cast<PropertyBitflag*>(property);
  if (!bits || !bits->bitNames) return;
  const uint32_t word = bits->pValue ? uint32_t(*bits->pValue) : 0u;
  // The first null or empty name ends the list, so names after a gap get no item.
  for (int32_t i = 0; i < MOST_BITS && bits->bitNames[i] && bits->bitNames[i][0]; ++i) {
    const bool bSet = (word & (1u << i)) != 0;
    addValueItem(UString(1, bSet ? BIT_SET : BIT_CLEAR) + bits->bitNames[i]);
  }
}

PropertyEditorBitflag::~PropertyEditorBitflag() = default;

void PropertyEditorBitflag::layout(V3& position, int32_t rowWidth) {
  PropertyEditorItem::layout(position, rowWidth);
  placeValueItems(rowWidth);
}

void PropertyEditorBitflag::beginEdit() { setListOpen(bOpen, true); }

void PropertyEditorBitflag::endEdit() { setListOpen(bOpen, false); }

bool PropertyEditorBitflag::onEvent(const Event& event) {
  if (event.type != EVENT_FOCUS_GAINED) return PropertyEditorItem::onEvent(event);
  beginEdit();
  return true;
}

bool PropertyEditorBitflag::onChildEventDone(const Event& event) {
  const int32_t i = event.type == GUIValueItem::EVENT_CHOSEN ? valueItemIndex(event.pSender) : -1;
  if (i < 0) return PropertyEditorItem::onChildEventDone(event);
  auto* bits = dynamic_cast<PropertyBitflag*>(pProperty);
  // The choice still counts as handled when nothing can be written.
  if (isReadOnly() || !bits || !bits->pValue) return true;
  // Unsigned, so that bit 31 toggles without a shift past the int.
  const uint32_t word = uint32_t(*bits->pValue) ^ (1u << uint32_t(i));
  *bits->pValue = int32_t(word);
  // The mark is the caption's first character and is replaced alone. Choosing item 2 with word 5
  // leaves 1 and shows BIT_CLEAR.
  GUIValueItem* item = valueItems[size_t(i)];
  if (!item->caption.empty()) item->caption[0] = (word & (1u << uint32_t(i))) ? BIT_SET : BIT_CLEAR;
  sendChanged();
  return true;
}
