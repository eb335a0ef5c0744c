/*
 * Answers the object model's resource look-ups with bare skins for as long as an object lives. The
 * constructor puts two static functions into EngineHooks, and these reach the object's map through
 * the static pointer current. find creates a skin at the first request for a name and keeps it, so
 * nameOf can later turn the same pointer back into that name.
 */
#include "StubSkins.h"

#include <cstdlib>

#include "base/StringUtils.h"
#include "gfx/Skin.h"
#include "language/ResourceManifest.h"

StubSkins* StubSkins::current = nullptr;

namespace {

// The sheet and the skin index of "sheet:index"; false for another form.
bool splitName(const UString& name, UString& sheet, size_t& index) {
  const size_t colon = name.rfind(u':');
  if (colon == UString::npos || colon == 0 || colon + 1 == name.size()) return false;
  index = 0;
  for (size_t i = colon + 1; i < name.size(); ++i) {
    // The cap is tested before each digit is added, so index never passes 1000009 and cannot
    // overflow. "fan:12" gives the sheet "fan" and index 12.
    if (name[i] < u'0' || name[i] > u'9' || index > 100000) return false;
    index = index * 10 + size_t(name[i] - u'0');
  }
  sheet = name.substr(0, colon);
  return true;
}

const ResourceManifest::SkinRow* skinRowOf(const ResourceManifest& manifest, const UString& name) {
  UString sheetName;
  size_t index = 0;
  if (!splitName(name, sheetName, index)) return nullptr;
  const ResourceManifest::SheetRow* sheet = manifest.findSheet(sheetName);
  if (!sheet || index >= sheet->skins.size()) return nullptr;
  return &sheet->skins[index];
}

}  // namespace

StubSkins::StubSkins(const ResourceManifest& manifest)
    : manifest(manifest),
      previous(current),
      previousFind(EngineHooks::findResource),
      previousName(EngineHooks::resourceNameOf) {
  current = this;
  EngineHooks::findResource = &StubSkins::find;
  EngineHooks::resourceNameOf = &StubSkins::nameOf;
}

// Nested objects must go in the reverse order of their creation, since each puts back what it
// found when it was built.
StubSkins::~StubSkins() {
  EngineHooks::findResource = previousFind;
  EngineHooks::resourceNameOf = previousName;
  current = previous;
}

bool StubSkins::isInManifest(const ResourceManifest& manifest, const UString& name) {
  return skinRowOf(manifest, name) != nullptr;
}

std::set<UString> StubSkins::namesAskedFor() const {
  std::set<UString> names;
  for (const auto& [name, skin] : skins) names.insert(name);
  return names;
}

QelBase* StubSkins::find(const UString& name) {
  if (!current || name.empty()) return nullptr;
  auto found = current->skins.find(name);
  if (found != current->skins.end()) return found->second.get();
  auto skin = std::make_unique<Skin>();
  if (const ResourceManifest::SkinRow* row = skinRowOf(current->manifest, name)) {
    skin->width = float(row->width);
    skin->height = float(row->height);
  } else {
    // Recorded once per name, as later requests return the kept skin above.
    current->unknown.insert(name);
  }
  return current->skins.emplace(name, std::move(skin)).first->second.get();
}

// Compares addresses, so a skin made by an outer, suspended object gets an empty name.
UString StubSkins::nameOf(const QelBase* object) {
  if (!current || !object) return UString();
  for (const auto& [name, skin] : current->skins)
    if (skin.get() == object) return name;
  return UString();
}
