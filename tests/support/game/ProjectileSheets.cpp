#include "support/game/ProjectileSheets.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "base/IntRect.h"
#include "base/Format.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "language/ResourceManifest.h"
#include "base/StringUtils.h"
#include "object/QelCore.h"

namespace {

// The skins that the game's objects name beyond the rows that the manifest
// gives their sheets so far.
const std::pair<const char16_t*, int> kSkinsNamed[] = {
    {u"superMissile", 4},          {u"flareBig", 2},
    {u"energyPull5", 2},          {u"eggBreak", 2},              {u"morbletBodyZigzag", 4},
    {u"morbletBodyUnderwear", 4}, {u"morbletBodyPilot", 4},      {u"morbletBodyMetal", 4},
    {u"morbletFacePilotHelmet", 4}, {u"morbletFaceDiveHelmet", 4}, {u"bulletFluGlop", 4},
    {u"satelliteRocket", 4}};

// The ships' and the screens' pictures are other fixtures' (ShipSheets, the
// menu pictures): of the manifest's sheets, those in the pictures' own folder,
// and the level items' editor sheets and default pictures, which a level
// document's items look up.
bool isProjectileSheet(const ResourceManifest::SheetRow& row) {
  // With no slash in the path, rfind gives npos, and adding 1 wraps to 0, so the folder comes out
  // empty.
  const UString folder = row.file.substr(0, row.file.rfind(u'/') + 1);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (folder == u"gfx/system/" && row.name.rfind(u"editor_", 0) == 0) return true;
  // The tentacle item's default picture is the studio logo's sheet.
  if (folder == u"gfx/system/" && row.name == u"kolvenorstudios") return true;
  // The debugGroup row is taken from whatever folder it names.
  return (folder == u"gfx/" || row.name == u"debugGroup") && row.name.rfind(u"spaceship", 0) != 0;
}

} // namespace

template <class Filter>
void ProjectileSheets::addManifestSheets(Filter keep, int torpedoSkins, int droppingsSkins) {
  std::ifstream in(ZK5_SOURCE_DATA "/resources.manifest", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ResourceManifest manifest;
  UString problem;
  // The failure is recorded without ending the function, so the loop still runs over whatever rows
  // the manifest holds.
  if (!manifest.parse(text, problem)) ADD_FAILURE() << "the data folder's manifest: " << toUtf8(problem);
  for (const ResourceManifest::SheetRow& row : manifest.sheets) {
    if (!isProjectileSheet(row) || !keep(row)) continue;
    int skins = int(row.skins.size());
    // This can only raise the count: a superMissile row of 1 skin gets 4, one of 6 keeps 6.
    for (const auto& [name, named] : kSkinsNamed)
      if (row.name == name) skins = std::max(skins, named);
    // These two replace the count outright, so a test can go below what the manifest gives.
    if (row.name == u"torpedo") skins = torpedoSkins;
    if (row.name == u"bulletDroppings") skins = droppingsSkins;
    add(row.name.c_str(), skins);
  }
}

ProjectileSheets::ProjectileSheets(int torpedoSkins, int droppingsSkins) {
  addManifestSheets([](const ResourceManifest::SheetRow&) { return true; }, torpedoSkins, droppingsSkins);
}

ProjectileSheets::ProjectileSheets(BackgroundOnly) {
  const UString background[] = {u"starfieldZK1", u"starfieldZK2",  u"starfieldZK3", u"starfieldZK4",
                                u"starfieldZK5", u"starfieldHyperspace", u"underwaterBG", u"storm1",
                                u"storm2",       u"earthBG",       u"caveWallLower"};
  // The skin counts passed here have no effect, as neither torpedo nor bulletDroppings is among
  // the names. A name that the manifest lacks is simply not made.
  addManifestSheets(
      [&background](const ResourceManifest::SheetRow& row) {
        return std::find(std::begin(background), std::end(background), row.name) != std::end(background);
      },
      kTorpedoSkins, 3);
}

ProjectileSheets::~ProjectileSheets() = default;

void ProjectileSheets::add(const char16_t* name, int skins) {
  ResourceManager& rm = *qelCore->pResourceManager;
  const UString sheetName(name);
  // Sheet and skins are looked up separately, so a sheet that is already known still gets the
  // skins it lacks; those draw from the new texture, not from the known one.
  const bool bSheetKnown = rm.find(false, sheetName) != nullptr;
  // Rows of at most kSkinsPerRow skins.
  const int columns = std::min(skins, kSkinsPerRow), rows = (skins + kSkinsPerRow - 1) / kSkinsPerRow;
  // For 12 skins there are 8 columns and 2 rows, a texture of 256 x 32.
  auto sheet = std::make_unique<Texture>(32 * columns, 16 * rows, 0);
  // The texture's initial skins are dropped so that index i in the list is the skin named with i.
  for (Skin* s : sheet->skins) s->release();
  sheet->skins.clear();
  for (int i = 0; i < skins; ++i) {
    auto* quad = new Quad();
    quad->pTexture = sheet.get();
    const int x = 32 * (i % kSkinsPerRow), y = 16 * (i / kSkinsPerRow);
    // The rectangle is given as left, top, bottom, right: skin 9 has x 32 and y 16, hence {32, 16,
    // 32, 64}.
    quad->setTextureRect(IntRect{x, y, y + 16, x + 32});
    sheet->skins.push_back(quad);
    const UString skinName = sheetName + u":" + formatString(u"%d", i);
    if (!rm.find(false, skinName)) rm.addResource(quad, skinName);
  }
  if (!bSheetKnown) rm.addResource(sheet.get(), sheetName);
  // Moving the pointer leaves the texture at its address, so the registered pointer and each
  // quad's pTexture still hold. It is kept even when its name was already known, because its quads
  // may be registered.
  sheets.push_back(std::move(sheet));
}
