#include "menus/ContextCustomization.h"

ContextCustomization::ContextCustomization() : ContextMenuPage(u"CUSTOMIZATIONTITLE") { addBackButton(); }
