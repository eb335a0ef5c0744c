/*
 * Registers the pointer-holding tree node class under QelBase, with its factory.
 */
#include "object/QelBasePointer.h"

QEL_REGISTER_CLASS(QelBasePointer, QelBase, QEL_FACTORY(QelBasePointer));
