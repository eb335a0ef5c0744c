/*
 * Chooses a random variant and limits the group's rate through the variants' own repeat checks:
 * add copies the interval into the sound, and pick stamps the group's last start time on a variant
 * chosen too early.
 */
#include "audio/SoundGroup.h"

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "base/ErrorManager.h"

SoundGroup::SoundGroup(double minRepeatInterval) : minRepeatInterval(minRepeatInterval) {}

void SoundGroup::add(Sound* sound) {
  auto* entry = new QelBasePointer();
  entry->pObject = sound;
  sounds.addChild(entry);
  sound->minRepeatInterval = minRepeatInterval;
}

Sound* SoundGroup::pick() {
  if (!sounds.pFirstChild) ErrorManager::failedStatement("!sounds.isEmpty()", QEL_FUNCTION, __FILE__, __LINE__);
  auto* choice = static_cast<QelBasePointer*>(sounds.getRandomChild());
  // With more than two variants the one before is never taken twice in a row.
  if (sounds.getChildCount() > 2 && choice == pLastPicked)
    choice = static_cast<QelBasePointer*>(choice->pNext ? choice->pNext : sounds.pFirstChild);
  pLastPicked = choice;

  auto* sound = static_cast<Sound*>(choice->pObject);
  const double time = QelAudio::engineTime();
  // With an interval of 0.5 and a last start at 10.0, a pick at 10.3 stamps 10.0 on the variant;
  // one at 10.5 moves the group's time on.
  if (time >= lastPlayTime + minRepeatInterval) lastPlayTime = time;
  else sound->lastPlayTime = lastPlayTime;
  return sound;
}
