/*
 * Lists an enumeration's values as items made once, in value order, so that an item's index is the
 * number written back. Gaining focus opens the list, and a chosen event from one of the items
 * closes it.
 */
#include "editor/PropertyEditorEnum.h"

#include "base/Format.h"
#include "editor/GUIValueItem.h"
#include "object/Event.h"
#include "object/PropertyEnumBase.h"

PropertyEditorEnum::PropertyEditorEnum(GUItheme* theme, Property* property) : PropertyEditorItem(theme, property) {
  if (auto* e = dynamic_cast<PropertyEnumBase*>(property))
    for (int32_t i = 0; i < e->valueCount; ++i) {
      // A missing name table or a null entry falls back to the number, so the third value reads
      // "2".
      const char16_t* name = e->valueNames ? e->valueNames[i] : nullptr;
      addValueItem(name ? UString(name) : formatString(u"%d", i));
    }
}

PropertyEditorEnum::~PropertyEditorEnum() = default;

void PropertyEditorEnum::layout(V3& position, int32_t rowWidth) {
  PropertyEditorItem::layout(position, rowWidth);
  placeValueItems(rowWidth);
}

void PropertyEditorEnum::beginEdit() { setListOpen(bOpen, true); }

void PropertyEditorEnum::endEdit() { setListOpen(bOpen, false); }

bool PropertyEditorEnum::onEvent(const Event& event) {
  if (event.type != EVENT_FOCUS_GAINED) return PropertyEditorItem::onEvent(event);
  beginEdit();
  return true;
}

bool PropertyEditorEnum::onChildEventDone(const Event& event) {
  const int32_t i = event.type == GUIValueItem::EVENT_CHOSEN ? valueItemIndex(event.pSender) : -1;
  if (i < 0) return PropertyEditorItem::onChildEventDone(event);
  // The value is set through its text form, the third item passing "2". A read-only property skips
  // this, yet the event is handled.
  if (!isReadOnly()) pProperty->fromString(formatString(u"%d", i));
  endEdit();
  return true;
}
