/*
 * Keeps the value count and the address of the name table, which must outlive the property.
 */
#include "object/PropertyEnumBase.h"

QEL_REGISTER_CLASS(PropertyEnumBase, Property, QEL_NO_FACTORY);

PropertyEnumBase::PropertyEnumBase(PropertyName name_, uint32_t flags_, int32_t valueCount_,
                                   const char16_t* const* valueNames_)
    : Property(std::move(name_), flags_), valueCount(valueCount_), valueNames(valueNames_) {}
