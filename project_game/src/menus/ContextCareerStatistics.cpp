#include "menus/ContextCareerStatistics.h"

ContextCareerStatistics::ContextCareerStatistics() : ContextMenuPage(u"CAREERSTATISTICS") { addBackButton(); }
