/*
 * Defines the hook pointers, null until installed, so a caller has to test one before calling
 * through it.
 */
#include "overlays/OverlayHooks.h"

bool (*OverlayHooks::isChatEntryOpen)() = nullptr;
void (*OverlayHooks::hideOverlayIfCurrent)(int32_t overlayUID) = nullptr;
bool* (*OverlayHooks::muteAudioFlag)() = nullptr;
Context* (*OverlayHooks::gameScreen)() = nullptr;
QelBase* (*OverlayHooks::playerInfoList)() = nullptr;
ContextManager* (*OverlayHooks::contextManager)() = nullptr;
