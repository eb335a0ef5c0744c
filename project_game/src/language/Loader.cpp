/*
 * Finishes loading on its first contents tick, applying the sound settings and the post-load
 * setup, and then asks to be closed.
 */
#include "language/Loader.h"

#include "core/Qel.h"
#include "core/ResourceManager.h"
#include "session/MyGlobal.h"

Loader::Loader() {
  bDeleteWhenDone = true;
  bClosable = false;
  bShowMousePointer = false;
  bHideFrameRate = true;
  clearColour = 0xff000000u;
  // qel and its resource manager must exist before a Loader is made.
  progressBarSheet = qel->pResourceManager->find(false, u"gui-game-progressBar");
}

void Loader::tickContents(double time, double step) {
  Context::tickContents(time, step);
  if (bDone) return;
  // Set before the work, so ticks that come before the closing do not repeat the setup.
  bDone = true;
  theGlobal->applySoundSettings(-1, -1);
  theGlobal->initPostLoader();
  bCloseRequested = true;
}

void Loader::addResource(QelBase* resource, const UString& name) {
  theGlobal->resourceHolder->addChild(resource);
  qel->pResourceManager->addResource(resource, name);
}

void Loader::addResourceFamily(QelBase* sheet, const UString& name) {
  addResource(sheet, name);
  // Skins come with the picture sheets; a sheet without them registers only itself.
}
