#include "menus/ContextCredits.h"

ContextCredits::ContextCredits() : ContextMenuPage(u"CREDITS") { addBackButton(); }
