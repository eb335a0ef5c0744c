/*
 * Registers the HUD screen's class and takes ownership of its notices, appending each one.
 */
#include "world/ContextHud.h"

QEL_REGISTER_CLASS(ContextHud, Context, QEL_FACTORY(ContextHud));

FontQuad* (*ContextHud::font)() = nullptr;

void ContextHud::addNotice(std::unique_ptr<HudElement> notice) { notices.push_back(std::move(notice)); }
