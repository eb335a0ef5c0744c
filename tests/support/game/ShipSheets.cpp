#include "support/game/ShipSheets.h"

#include <utility>

#include "base/Format.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"

ShipSheets::ShipSheets() {
  for (const char16_t* name : {u"spaceshipClassicPlain", u"spaceshipClassicCockpit", u"spaceshipClassicSpecular"})
    addSheet(name, kFrames);
  // The exhaust's air bubbles under water.
  addSheet(u"airBubble", 4);
  for (const char16_t* name : {u"exhaustSpaceship:0", u"exhaustSpaceship:1", u"particleExhaust:0", u"networkPredictor:0"})
    addSkin(name);
  // The pick-ups that the game drops: atoms, gifts, coins and food.
  const std::pair<const char16_t*, int> pickups[] = {{u"atom", 4}, {u"giftbox", 6}, {u"giftbow", 6}, {u"coin", 8}};
  for (const auto& [name, frames] : pickups) addSheet(name, frames);
  for (int i = 0; i < 10; ++i) addSkin(formatString(u"food:%d", i));
  addSkin(u"circleBlur:1");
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
