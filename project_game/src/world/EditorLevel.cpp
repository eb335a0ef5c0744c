/*
 * A reset here only adds one to a public counter.
 */
#include "world/EditorLevel.h"

void EditorLevel::resetTriggers() { ++triggerResets; }
