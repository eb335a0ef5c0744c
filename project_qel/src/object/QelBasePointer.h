#pragma once
// A tree node that holds a plain pointer to an object that outlives it.
// Nothing clears pObject when that object dies.

#include "object/QelBase.h"

class QelBasePointer : public QelBase {
  QEL_DECLARE_CLASS(QelBasePointer)

 public:
  QelBasePointer() = default;

  QelBase* pObject = nullptr;
};
