/*
 * Draws one property row and gives the rows derived from it shared geometry, value list handling
 * and change notice. layout walks a cursor down the panel by rowHeight, while render and
 * placeValueItems measure their lines from the centre of that same height. setListOpen changes
 * rowHeight before it sends the changed event, so whoever answers with a new layout already sees
 * the new size.
 */
#include "editor/PropertyEditorItem.h"

#include "editor/ContextEditor.h"
#include "editor/GUIValueItem.h"
#include "editor/GUItheme.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "input/QelInput.h"
#include "object/Property.h"
#include "world/GameServices.h"

namespace property_editor_item {
constexpr uint32_t kLabelFlags = 0x12;
constexpr uint32_t kValueFlags = 0x18;
constexpr float kTextInset = 2.0f;
}  // namespace property_editor_item

PropertyEditorItem::PropertyEditorItem(GUItheme* theme, Property* property)
    : GUIitem(theme, ROW_STYLE), pProperty(property) {
  setSize(ROW_WIDTH, rowHeight);
  color = ROW_WHITE;
}

PropertyEditorItem::~PropertyEditorItem() = default;

bool PropertyEditorItem::isReadOnly() const { return pProperty && (pProperty->flags & PROPERTY_READONLY) != 0; }

bool PropertyEditorItem::ctrlKeyPressed(int code) {
  return qel && qel->pQelInput && qel->pQelInput->wasKeyPressedWithModifiers(code, QelInput::MODIFIERS_CTRL);
}

UString PropertyEditorItem::labelText() const { return pProperty ? prefix + pProperty->name : prefix; }

ContextEditor* PropertyEditorItem::findEditor() const {
  for (const QelBase* o = getParent(); o; o = o->getParent())
    if (auto* editor = dynamic_cast<ContextEditor*>(const_cast<QelBase*>(o))) return editor;
  return nullptr;
}

void PropertyEditorItem::sendChanged() { deliverOwnEvent(EVENT_VALUE_CHANGED); }

void PropertyEditorItem::layout(V3& position, int32_t rowWidth) {
  setSize(rowWidth, rowHeight);
  // The row is placed by its centre: from y 0 a height of 30 puts it at -15 and leaves the cursor
  // at -30 for the next row.
  setPosition(position.x, position.y - float(rowHeight / 2), position.z);
  position.y -= float(rowHeight);
}

void PropertyEditorItem::render() {
  using namespace property_editor_item;
  if (bHidden) return;
  GUIitem::render();
  FontQuad* font = GameServices::get().gameFont(u"fontTiny");
  if (!font || !pProperty) return;
  // The first line's height above the row's centre: 0 for a rowHeight of 10 and 10 for 30, so the
  // label stays at the top when the row grows.
  const float line = float(rowHeight / 2) - 5.0f;
  const float half = float(width) / 2.0f - kTextInset;
  const V3 left = transformCoord(V3(-half, line, 0.0f), xform);
  const V3 right = transformCoord(V3(half, line, 0.0f), xform);
  font->drawTextAt(left.x, left.y, left.z, ROW_WHITE, kLabelFlags, labelText());
  font->drawTextAt(right.x, right.y, right.z, ROW_WHITE, kValueFlags, pProperty->toString());
}

GUIValueItem* PropertyEditorItem::addValueItem(const UString& itemCaption) {
  auto* item = new GUIValueItem(pTheme, ROW_STYLE);
  item->captionLocation = CAPTION_INSIDE_LEFT;
  item->setSize(EDITOR_WIDTH, pTheme->itemHeight);
  item->caption = itemCaption;
  item->bHidden = true;
  appendChild(item);
  // The order of the calls decides both the line an item gets and the index valueItemIndex returns
  // for it.
  valueItems.push_back(item);
  return item;
}

void PropertyEditorItem::setListOpen(bool& bOpen, bool bNowOpen) {
  if (isReadOnly() || bOpen == bNowOpen) return;
  bOpen = bNowOpen;
  for (GUIValueItem* item : valueItems) item->bHidden = !bOpen;
  // The row's own line counts too: two items turn a height of 10 into 30 and back. The item count
  // must stay the same while the list is open, or the division would not restore the old height.
  const int32_t lines = int32_t(valueItems.size()) + 1;
  rowHeight = bOpen ? rowHeight * lines : rowHeight / lines;
  sendChanged();
}

void PropertyEditorItem::placeValueItems(int32_t rowWidth) {
  const float x = float((rowWidth - EDITOR_WIDTH) / 2);
  // With two items and a height of 30 they land at y 0 and -10, under the label at 10.
  for (size_t i = 0; i < valueItems.size(); ++i)
    valueItems[i]->setPosition(x, float(rowHeight / 2) - float(i + 1) * float(ROW_HEIGHT) - 5.0f, 0.0f);
}

int32_t PropertyEditorItem::valueItemIndex(const QelBase* sender) const {
  for (size_t i = 0; i < valueItems.size(); ++i)
    if (valueItems[i] == sender) return int32_t(i);
  return -1;
}
