#include "support/game/ProjectileSheets.h"

#include "base/IntRect.h"
#include "base/Format.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"

ProjectileSheets::ProjectileSheets(int torpedoSkins, int droppingsSkins) {
  add(u"bulletDroppings", droppingsSkins);
  add(u"torpedo", torpedoSkins);
  for (const char16_t* name : {u"debugGroup", u"sun", u"godcorona2", u"bulletPollen", u"airBubble"}) add(name, 1);
  add(u"specialForcesLimbs", 5);
  add(u"fryingPan", kFryingPanSkins);
  // The special missile's frames, the mine's energy pull, the explosion's smoke.
  add(u"superMissile", 4);
  add(u"ringB", 1);
  for (const char16_t* name : {u"flareBig", u"energyPull5", u"smoke", u"explosion"}) add(name, 2);
  // The player's shots and their flashes.
  add(u"bulletHyperGun", 2);
  add(u"bulletIon", 2);
  add(u"bulletNeutron", 3);
  add(u"flareMy", 3);
  add(u"spark", 2);
  add(u"particleVent", 1);
  add(u"bulletGatling", 1);
  add(u"bulletMachineGun", 3);
  add(u"satelliteMicrogunBullet", 1);
  add(u"thickLaserRed", 1);
  add(u"sparkB", 1);
  add(u"flareSmall", 1);
  add(u"bulletCorn", 2);
  // The morblings' bodies, eyes and the feather of their deaths.
  add(u"morbling", 4);
  add(u"morblingEyes", 4);
  for (const char16_t* name : {u"morblingScuba", u"morblingFrozen"}) add(name, 1);
  // The eggs (two size steps of pairs) and their splash; the Morblet's
  // wings, bodies and faces, and its feather.
  add(u"egg", kEggSkins);
  add(u"eggBreak", 2);
  add(u"morbletWings", kMorbletSkins);
  for (const char16_t* name : {u"morbletBodyZigzag", u"morbletBodyUnderwear", u"morbletBodyPilot", u"morbletBodyMetal",
                               u"morbletFace", u"morbletFacePilotHelmet", u"morbletFaceDiveHelmet",
                               u"morbletFaceCostume"})
    add(name, kMorbletSkins);
  add(u"feather", 2);
}

ProjectileSheets::~ProjectileSheets() = default;

void ProjectileSheets::add(const char16_t* name, int skins) {
  ResourceManager& rm = *qelCore->pResourceManager;
  const UString sheetName(name);
  const bool bSheetKnown = rm.find(false, sheetName) != nullptr;
  auto sheet = std::make_unique<Texture>(32 * skins, 16, 0);
  for (Skin* s : sheet->skins) s->release();
  sheet->skins.clear();
  for (int i = 0; i < skins; ++i) {
    auto* quad = new Quad();
    quad->pTexture = sheet.get();
    quad->setTextureRect(IntRect{32 * i, 0, 16, 32 * i + 32});
    sheet->skins.push_back(quad);
    const UString skinName = sheetName + u":" + formatString(u"%d", i);
    if (!rm.find(false, skinName)) rm.addResource(quad, skinName);
  }
  if (!bSheetKnown) rm.addResource(sheet.get(), sheetName);
  sheets.push_back(std::move(sheet));
}
