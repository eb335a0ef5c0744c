/*
 * Registers the array properties' shared class-info and hands construction on to Property.
 */
#include "object/PropertyArrayBase.h"

QEL_REGISTER_CLASS(PropertyArrayBase, Property, QEL_NO_FACTORY);

PropertyArrayBase::PropertyArrayBase(PropertyName name_, uint32_t flags_) : Property(std::move(name_), flags_) {}
