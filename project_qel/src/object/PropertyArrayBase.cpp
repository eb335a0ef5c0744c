#include "object/PropertyArrayBase.h"

QEL_REGISTER_CLASS(PropertyArrayBase, Property, QEL_NO_FACTORY);

PropertyArrayBase::PropertyArrayBase(const UString& name_, uint32_t flags_) : Property(name_, flags_) {}
