/*
 * Looks a sound up by name on each call and plays it, optionally with a frequency factor; a
 * resource of another type is silently skipped.
 */
#include "menus/MenuSound.h"

#include "audio/Sound.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"

namespace {
Sound* findSound(const char16_t* name) { return dynamic_cast<Sound*>(qel->pResourceManager->find(true, name)); }
} // namespace

void playMenuSound(const char16_t* name) {
  if (Sound* sound = findSound(name)) sound->play();
}

void playMenuSoundAt(const char16_t* name, float factor) {
  if (Sound* sound = findSound(name)) sound->playAtFrequency(factor);
}
