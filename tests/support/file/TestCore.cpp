/*
 * Builds a small engine state by hand and takes it down in a fixed order. The constructor installs
 * the object as the holder of the live objects and of the file settings before it makes the log
 * and the configuration. The destructor saves the configuration first, while its file manager
 * still exists, and clears both installed pointers last.
 */
#include "support/file/TestCore.h"

#include "base/DataBuffer.h"
#include "base/FileNames.h"
#include "base/Logger.h"
#include "file/FileManager.h"
#include "file/MemoryIniFile.h"
#include "object/ChildIterator.h"
#include "object/QelBase.h"

TestCore::TestCore(Files files) {
  LiveObjectList::setCurrent(&liveObjects);
  setFileSettings(this);
  pLogger = new Logger();
  if (files == NO_FILE_MANAGER) {
    pUserConfig = new MemoryIniFile(DataBuffer());
    return;
  }
  pFileManager = new FileManager();
  pFileManager->bForceDisk = true;
  pUserConfig = new MemoryIniFile(getDataFolder() + getUserConfigFileName());
  pFileManager->bForceDisk = false;
}

TestCore::~TestCore() {
  if (pFileManager && pUserConfig) pUserConfig->save();
  pLanguage = nullptr;
  pQelNetwork = nullptr;
  pDefaultFont = nullptr;
  pQelAudio = nullptr;
  pQelGraphics = nullptr;
  pQelInput = nullptr;
  pEventDispatcher = nullptr;
  pResourceManager = nullptr;
  pUserConfig = nullptr;
  pFileManager = nullptr;
  pLogger = nullptr;
  setFileSettings(nullptr);
  LiveObjectList::setCurrent(nullptr);
}

// Going from mode 1 to 3 makes the calls (1, 2) and (2, 3). qelMode already holds the new mode
// when the listeners run, and a target equal to it calls nobody.
void TestCore::changeQELmode(QelMode target) {
  while (qelMode != target) {
    const QelMode oldMode = qelMode;
    const QelMode newMode = QelMode(target > oldMode ? oldMode + 1 : oldMode - 1);
    qelMode = newMode;
    for (const auto& listener : modeListeners) listener(oldMode, newMode);
    for (ChildIterator it(&liveObjects.anchor); !it.bAtEnd; it.step()) {
      QelBase* owner = it.get<ObjectListEntry>()->pOwner;
      if (owner && !owner->bDead) owner->onQELmodeChange(oldMode, newMode);
    }
  }
}
