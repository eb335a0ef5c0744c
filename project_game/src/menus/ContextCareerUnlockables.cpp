#include "menus/ContextCareerUnlockables.h"

ContextCareerUnlockables::ContextCareerUnlockables() : ContextMenuPage(u"CAREERUNLOCKABLES") { addBackButton(); }
