/*
 * Maps a weapon's type number to a new object of its class and defines the class records of the
 * types. The factory table is expanded from the number sequence 0 to kTypes - 1, so its index is
 * the type number, and createWeaponOfType tests the range before using it.
 */
#include "weapons/WeaponOfType.h"

#include <array>
#include <utility>

#include "classes/ClassIds.h"
#include "weapons/WeaponLaserCannon.h"
#include "weapons/WeaponRiddler.h"

namespace {

template <int32_t... Types>
std::array<Weapon* (*)(), sizeof...(Types)> factories(std::integer_sequence<int32_t, Types...>) {
  return {[]() -> Weapon* { return new WeaponOfType<Types>(); }...};
}

const auto kFactories = factories(std::make_integer_sequence<int32_t, Weapon::kTypes>());

} // namespace

template <int32_t Type>
ClassInfo WeaponOfType<Type>::classInfo_{ShipWeapon::classOfType(Type).className, &WeaponParentOf<Type>::classInfo_,
                                         QEL_FACTORY(WeaponOfType)};

// The two whole specialisations' registrations, beside the others.
ClassInfo WeaponOfType<2>::classInfo_{ShipWeapon::classOfType(2).className, &Weapon::classInfo_,
                                      QEL_FACTORY(WeaponOfType<2>)};
ClassInfo WeaponOfType<11>::classInfo_{ShipWeapon::classOfType(11).className, &Weapon::classInfo_,
                                       QEL_FACTORY(WeaponOfType<11>)};

// Each type's registration is made here, with the program's other classes.
template class WeaponOfType<0>;
template class WeaponOfType<1>;
// Type 2 is left out here, and 11 below, since a whole specialisation is already a class and needs
// no instantiation.
template class WeaponOfType<3>;
template class WeaponOfType<4>;
template class WeaponOfType<5>;
template class WeaponOfType<6>;
template class WeaponOfType<7>;
template class WeaponOfType<8>;
template class WeaponOfType<9>;
template class WeaponOfType<10>;
template class WeaponOfType<12>;

Weapon* createWeaponOfType(int32_t type) {
  // The range test guards the cast: -1 as size_t would index far past the table.
  return type >= 0 && type < Weapon::kTypes ? kFactories[size_t(type)]() : nullptr;
}
