/*
 * The constructor does all the work; ticking and drawing are inherited unchanged.
 */
#include "menus/ContextOptions.h"

ContextOptions::ContextOptions() : ContextMenuPage(u"OPTIONS") { addBackButton(); }
