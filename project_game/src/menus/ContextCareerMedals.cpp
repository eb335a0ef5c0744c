#include "menus/ContextCareerMedals.h"

ContextCareerMedals::ContextCareerMedals() : ContextMenuPage(u"CAREERMEDALS") { addBackButton(); }
