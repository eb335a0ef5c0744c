#include "editor/EditorTrigger.h"

QEL_REGISTER_CLASS(EditorTrigger, A99Object, QEL_FACTORY(EditorTrigger));

EditorTrigger::EditorTrigger() {
  for (TargetLink& link : pSpawned) link.pOwner = this;
  editorSkin = findEditorSkin(u"editor_icons:1");
}

EditorTrigger::~EditorTrigger() {
  for (int slot = SLOTS - 1; slot >= 0; --slot) {
    pSpawned[size_t(slot)].pOwner = nullptr;
    pSpawned[size_t(slot)].set(nullptr);
  }
}

void EditorTrigger::runtime_trigger() {
  fired = true;
  for (TargetLink& link : pSpawned)
    if (auto* item = dynamic_cast<A99Object*>(link.get())) spawnIntoList(*item);
}
