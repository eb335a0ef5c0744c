#include "editor/EditorObject.h"

QEL_REGISTER_CLASS(EditorObject, Renderable, QEL_FACTORY(EditorObject));
