#include "session/Loader.h"

#include "base/Format.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "session/MyGlobal.h"

Loader::Loader() {
  bDeleteWhenDone = true;
  bClosable = false;
  bShowMousePointer = false;
  bHideFrameRate = true;
  clearColour = 0xff000000u;
  progressBarSheet = qel->pResourceManager->find(false, u"gui-game-progressBar");
}

void Loader::tickContents(double time, double step) {
  Context::tickContents(time, step);
  if (bDone) return;
  bDone = true;
  theGlobal->applySoundSettings(-1, -1);
  // The language step: the engine's single language becomes current before
  // anything reads a text. Until the language choice comes with the loading
  // steps, a run without a single language takes language 0, the only one.
  qel->pLanguage->setCurrentLanguage(qel->singleLanguage >= 0 ? qel->singleLanguage : 0);
  theGlobal->initPostLoader();
  bCloseRequested = true;
}

void Loader::addResource(QelBase* resource, const UString& name) {
  theGlobal->resourceHolder->addChild(resource);
  qel->pResourceManager->addResource(resource, name);
}

void Loader::addResourceFamily(Texture* sheet, const UString& name) {
  addResource(sheet, name);
  for (size_t i = 0; i < sheet->skins.size(); ++i)
    qel->pResourceManager->addResource(sheet->skins[i], formatString(u"%s:%d", name, int(i)));
}
