/*
 * Registers the class below PropertyPointer, whose constructors and behaviour it inherits.
 */
#include "object/PropertyReferenceBase.h"

QEL_REGISTER_CLASS(PropertyReferenceBase, PropertyPointer, QEL_NO_FACTORY);
