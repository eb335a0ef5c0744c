/*
 * Starts the creation pointer at null; it must be assigned before a call.
 */
#include "world/TextBubble.h"

TextBubble* (*TextBubble::create)() = nullptr;
