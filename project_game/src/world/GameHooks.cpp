/*
 * Gives the hook pointers their storage and starts each of them as null. The null values are
 * constant initialisers, set before any constructor of a global object runs, so even such early
 * code finds "no hook" and must test a pointer before calling through it.
 */
#include "world/GameHooks.h"

void (*GameHooks::saveUserData)() = nullptr;
void (*GameHooks::addHighScore)(int32_t, int32_t, int32_t, bool, const UString&) = nullptr;
void (*GameHooks::showOverlayStack)(int32_t) = nullptr;
QelBase* (*GameHooks::playerInfoList)() = nullptr;
bool (*GameHooks::readControls)(GameHooks::Controls&) = nullptr;
void (*GameHooks::setScreenFade)(float) = nullptr;
Wave* (*GameHooks::createWave)(GameController&) = nullptr;
EditorLevel* (*GameHooks::createLevel)(int32_t) = nullptr;
FontQuad* (*GameHooks::gameFont)(const char16_t*) = nullptr;
QelBase* (*GameHooks::createAtom)(V3, PlayerInfo*) = nullptr;
QelBase* (*GameHooks::createGift)(int32_t, V3) = nullptr;
QelBase* (*GameHooks::launchDroppings)(V3, float, float, float) = nullptr;
QelBase* (*GameHooks::createFood)(int32_t, V3) = nullptr;
QelBase* (*GameHooks::createCoin)(int32_t, V3) = nullptr;
QelBase* (*GameHooks::createKey)(V3) = nullptr;
