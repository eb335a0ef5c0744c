/*
 * Runs the edit of a typed value as a pair of steps: gaining the focus calls beginEdit, and the
 * edit field's changed event calls endEdit. bEditing keeps the pair balanced, so the height is
 * doubled once and halved once.
 */
#include "editor/PropertyEditorText.h"

#include "editor/TextBox.h"
#include "engine/Qel.h"
#include "input/EventDispatcher.h"
#include "object/Event.h"
#include "object/Property.h"

PropertyEditorText::PropertyEditorText(GUItheme* theme, Property* property) : PropertyEditorItem(theme, property) {
  editField = new TextBox(theme);
  editField->bHidden = true;
  appendChild(editField);
}

PropertyEditorText::~PropertyEditorText() = default;

void PropertyEditorText::layout(V3& position, int32_t rowWidth) {
  PropertyEditorItem::layout(position, rowWidth);
  // In the doubled row of 20 the label lies at y 5 and the field at -5, the second line.
  editField->setPosition(float((rowWidth - EDITOR_WIDTH) / 2), -5.0f, 0.0f);
}

void PropertyEditorText::beginEdit() {
  if (isReadOnly() || bEditing) return;
  // Set before the focus moves, so a nested call during setFocus stops at the check above.
  bEditing = true;
  editField->text.clear();
  editField->caret = 0;
  editField->bHidden = false;
  rowHeight *= 2;
  if (qel->pEventDispatcher) qel->pEventDispatcher->setFocus(editField);
  sendChanged();
}

void PropertyEditorText::endEdit() {
  if (isReadOnly() || !bEditing) return;
  bEditing = false;
  editField->bHidden = true;
  const UString typed = editField->text;
  // The deleted glyph on its own stands for clearing the value, which an empty field cannot
  // express because it means no change.
  if (typed == UString(1, TextBox::kDeletedGlyph)) pProperty->fromString(UString());
  else if (!typed.empty()) pProperty->fromString(typed);
  rowHeight /= 2;
  sendChanged();
}

bool PropertyEditorText::onEvent(const Event& event) {
  if (event.type != EVENT_FOCUS_GAINED) return PropertyEditorItem::onEvent(event);
  beginEdit();
  return true;
}

bool PropertyEditorText::onChildEventDone(const Event& event) {
  if (event.type != EVENT_VALUE_CHANGED || event.pSender != editField) return PropertyEditorItem::onChildEventDone(event);
  endEdit();
  return true;
}
