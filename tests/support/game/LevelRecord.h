#pragma once
// Objects through the bytes of a level file: written as the level file's
// one reference (a persistent pointer packet of whole objects), and read back
// as a level is loaded (the root, then every object's post-replication).
//
//   std::unique_ptr<QelBase> copy(readLevelRecord(writeLevelRecord(&item)));

#include <cstdint>
#include <vector>

class QelBase;

std::vector<uint8_t> writeLevelRecord(QelBase* object);
// The object those bytes hold (the caller owns it), or none when they do
// not read.
QelBase* readLevelRecord(const std::vector<uint8_t>& bytes);
