#pragma once
// Stand-in skins for the level generator, which builds level items outside
// any engine: while installed it answers the object model's resource look-ups
// with one bare Skin per name, sized as the manifest's skin of that name
// ("sheet:index"), and names those skins when a packet writes them. A name
// that the manifest does not hold still gets a skin (so that building goes
// on) but is recorded, and the generator refuses to write.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/UString.h"
#include "object/EngineHooks.h"

class QelBase;
class ResourceManifest;
class Skin;

class StubSkins {
 public:
  // Answers look-ups until destroyed (then the previous answers are back); the
  // manifest must outlive it.
  explicit StubSkins(const ResourceManifest& manifest);
  ~StubSkins();
  StubSkins(const StubSkins&) = delete;
  StubSkins& operator=(const StubSkins&) = delete;

  // Does the manifest hold a skin of that name ("sheet:index")?
  static bool isInManifest(const ResourceManifest& manifest, const UString& name);
  // The names asked for that the manifest lacks, in name order.
  const std::set<UString>& unknownNames() const { return unknown; }
  // The names asked for, in name order.
  std::set<UString> namesAskedFor() const;

 private:
  static QelBase* find(const UString& name);
  static UString nameOf(const QelBase* object);

  static StubSkins* current;
  const ResourceManifest& manifest;
  std::map<UString, std::unique_ptr<Skin>> skins;
  std::set<UString> unknown;
  // The hooks before, put back on destruction (stubs may nest).
  StubSkins* previous;
  EngineHooks::FindResourceFunction previousFind;
  EngineHooks::ResourceNameFunction previousName;
};
