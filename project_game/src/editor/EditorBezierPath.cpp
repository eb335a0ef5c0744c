#include "editor/EditorBezierPath.h"

QEL_REGISTER_CLASS(EditorBezierPath, QelBase, QEL_FACTORY(EditorBezierPath));
