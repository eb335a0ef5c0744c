/*
 * Keeps one delay in seconds and uses it three ways: as the editable property, as the text drawn
 * beside the icon, and as the value handed to each NavDelay it spawns.
 */
#include "editor/EditorNavDelay.h"

#include "base/Format.h"
#include "fonts/FontQuad.h"
#include "nav/NavDelay.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(EditorNavDelay, EditorNavCommand, QEL_FACTORY(EditorNavDelay));

EditorNavDelay::EditorNavDelay() { editorSkin = findEditorSkin(u"editor_icons:15"); }

void EditorNavDelay::addPropertiesTo(PropertyContainer& container) {
  EditorNavCommand::addPropertiesTo(container);
  container.add(new PropertyDouble(u"delay", 0, &delay));
}

NavCommand* EditorNavDelay::spawnInGameNavCommandPartial(int32_t& sequence) {
  return spawnRecorded<NavDelay>(sequence, [&](NavDelay& c) { c.setup(delay); });
}

// The three decimals are fixed, so the default delay of 1.0 reads "1.000 sec".
UString EditorNavDelay::label() const { return formatString(u"%.3lf sec", delay); }

void EditorNavDelay::render() {
  EditorNavCommand::render();
  if (!isEditorActive()) return;
  if (FontQuad* font = GameServices::get().gameFont(u"fontTiny"))
    font->drawTextAt(position.x + 10.0f, position.y + 10.0f, position.z, 0xFF808080, 3, label());
}
