#pragma once
// An array of elements bound to the owner's array pointer (or vector) and
// element count. The count is not part of the array's packet form: the owner
// serialises it through a property placed before the array. Reading allocates
// the array (new[]; the owner deletes it with delete[]; a vector is sized)
// after checking the count against the bytes left; a count that cannot be
// right makes the packet malformed and leaves the array none and the count 0.
// Reading into an array that is already allocated is fatal. Reports the
// class-info of PropertyArrayBase.

#include <bit>
#include <cstdint>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/V3.h"
#include "object/Packet.h"
#include "object/PropertyArrayBase.h"

// One element of an array in a packet; other element types add an overload.
inline void doArrayElement(Packet& packet, float& value) {
  uint32_t bits = std::bit_cast<uint32_t>(value);
  packet.doU32(&bits);
  value = std::bit_cast<float>(bits);
}
inline void doArrayElement(Packet& packet, V3& value) {
  doArrayElement(packet, value.x);
  doArrayElement(packet, value.y);
  doArrayElement(packet, value.z);
}

// T is a float or a plain record of floats, packed in the packet as in memory.
template <class T>
class PropertyArray : public PropertyArrayBase {
 public:
  static constexpr int32_t ELEMENT_BYTES = int32_t(sizeof(T));

  PropertyArray(PropertyName name, uint32_t flags, T** data, int32_t* count)
      : PropertyArrayBase(std::move(name), flags), pData(data), pCount(count) {}
  // The elements held by a vector, which holds at least count of them when
  // written and is empty when read.
  PropertyArray(PropertyName name, uint32_t flags, std::vector<T>* data, int32_t* count)
      : PropertyArrayBase(std::move(name), flags), pVector(data), pCount(count) {}

  void netSerializeProperty(Packet& packet) override {
    const int32_t n = *pCount;
    if (packet.isWriting()) {
      if (pVector)
        QEL_ASSERT(n>=0&&size_t(n)<=pVector->size());
      else
        QEL_ASSERT(n>=0&&(n==0||*pData!=NULL));
    } else {
      if (pVector) {
        if (!pVector->empty()) ErrorManager::failedStatement("*pData==NULL", QEL_FUNCTION, __FILE__, __LINE__);
      } else {
        QEL_ASSERT(*pData==NULL);
      }
      if (!packet.checkCount(n, ELEMENT_BYTES, MAX_ELEMENTS)) {
        *pCount = 0;
        return;
      }
      if (n > 0) {
        if (pVector)
          pVector->resize(size_t(n));
        else
          *pData = new T[size_t(n)]();
      }
    }
    T* elements = pVector ? pVector->data() : *pData;
    for (int32_t k = 0; k < n; ++k) doArrayElement(packet, elements[k]);
  }

  UString toString() override { return formatString(u"array[%d]", *pCount); }

  T** pData = nullptr;
  std::vector<T>* pVector = nullptr;
  int32_t* pCount;
};
