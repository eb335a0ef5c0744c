#pragma once
// A level document's path object, to which its segments belong. So far only
// the class that the segments point at.

#include "object/QelBase.h"

class EditorBezierPath : public QelBase {
  QEL_DECLARE_CLASS(EditorBezierPath)
};
