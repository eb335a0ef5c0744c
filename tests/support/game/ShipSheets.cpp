#include "support/game/ShipSheets.h"

#include <utility>

#include "base/Format.h"
#include "base/IntRect.h"
#include "base/UString.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"

ShipSheets::ShipSheets() {
  for (const char16_t* name : {u"spaceshipClassicPlain", u"spaceshipClassicCockpit", u"spaceshipClassicSpecular"})
    addSheet(name, kFrames);
  // The paint jobs' layers of the profiles' default paint (jobs A and B).
  for (const char16_t* part : {u"Fuselage", u"Pods", u"Wing"})
    for (const char16_t* job : {u"A", u"B"})
      addSheet((UString(u"spaceshipClassicPaintjob") + part + job).c_str(), kFrames);
  // The pods' last job, where a damaged profile's pods are held.
  addSheet(u"spaceshipClassicPaintjobPodsC", kFrames);
  // The exhaust's air bubbles under water.
  addSheet(u"airBubble", 4);
  for (const char16_t* name : {u"exhaustSpaceship:0", u"exhaustSpaceship:1", u"particleExhaust:0", u"networkPredictor:0"})
    addSkin(name);
  // The shield ring's picture: its mesh takes a frame of a texture.
  addFrame(u"ringA", u"ringA:0");
  addQuadSheet(u"bulletHyperGun", 2);
  addSkin(u"flareMy:2");
  // The pick-ups that the game drops: atoms, gifts, coins, food, keys,
  // popcorn and plant fruit (the key's halo is the projectiles' corona).
  const std::pair<const char16_t*, int> pickups[] = {{u"atom", 4},   {u"giftbox", 6}, {u"giftbow", 6},  {u"coin", 8},
                                                     {u"key", 4},    {u"popcorn", 4}};
  for (const auto& [name, frames] : pickups) addSheet(name, frames);
  for (int i = 0; i < 10; ++i) addSkin(formatString(u"food:%d", i));
  addSkin(u"circleBlur:1");
  addSkin(u"cavePlant:5");
  // A destroyed ship's explosion: the debris of its smoke trails and pieces,
  // the puffs' smoke and fire, the sparks.
  for (const char16_t* name : {u"debrisPanel", u"debrisNut", u"debrisScrew", u"smoke", u"explosion"})
    addQuadSheet(name, 2);
  addQuadSheet(u"sparkB", 1);
  // The docks' looks as the docking aid shows them: candidate and target.
  addQuadSheet(u"dock", 2);
}

ShipSheets::~ShipSheets() = default;

void ShipSheets::addSheet(const char16_t* name, int frames) {
  ResourceManager& rm = *qelCore->pResourceManager;
  if (rm.find(false, name)) return;
  auto& sheet = sheets.emplace_back(std::make_unique<Texture>(4, 4, 0));
  for (Skin* s : sheet->skins) s->release();
  sheet->skins.clear();
  for (int i = 0; i < frames; ++i) sheet->skins.push_back(new Skin());
  rm.addResource(sheet.get(), name);
}

void ShipSheets::addSkin(const UString& name) {
  ResourceManager& rm = *qelCore->pResourceManager;
  if (rm.find(false, name)) return;
  auto& skin = skins.emplace_back(std::make_unique<Skin>());
  skin->width = kSkinSize;
  skin->height = kSkinSize;
  rm.addResource(skin.get(), name);
}

void ShipSheets::addFrame(const char16_t* sheetName, const char16_t* skinName) {
  ResourceManager& rm = *qelCore->pResourceManager;
  if (rm.find(false, skinName)) return;
  auto& sheet = sheets.emplace_back(std::make_unique<Texture>(4, 4, 0));
  for (Skin* s : sheet->skins) s->release();
  sheet->skins.clear();
  auto* frame = new Quad();
  frame->pTexture = sheet.get();
  frame->setTextureRect(IntRect{0, 0, 4, 4});
  sheet->skins.push_back(frame);
  rm.addResource(frame, skinName);
  if (!rm.find(false, sheetName)) rm.addResource(sheet.get(), sheetName);
}

void ShipSheets::addQuadSheet(const char16_t* name, int frames) {
  ResourceManager& rm = *qelCore->pResourceManager;
  if (rm.find(false, name)) return;
  auto& sheet = sheets.emplace_back(std::make_unique<Texture>(32 * frames, 16, 0));
  for (Skin* s : sheet->skins) s->release();
  sheet->skins.clear();
  for (int i = 0; i < frames; ++i) {
    auto* quad = new Quad();
    quad->pTexture = sheet.get();
    quad->setTextureRect(IntRect{32 * i, 0, 16, 32 * i + 32});
    sheet->skins.push_back(quad);
    const UString skinName = UString(name) + u":" + formatString(u"%d", i);
    if (!rm.find(false, skinName)) rm.addResource(quad, skinName);
  }
  rm.addResource(sheet.get(), name);
}
