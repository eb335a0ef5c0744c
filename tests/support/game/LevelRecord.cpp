/*
 * Writer and reader both use a persistent pointer packet with bStateOnly off, and the one
 * reference that is written is the root that is read.
 */
#include "support/game/LevelRecord.h"

#include <cstring>

#include "net/PointerPacket.h"

std::vector<uint8_t> writeLevelRecord(QelBase* object) {
  PointerPacket packet(PACKET_PERSISTENT);
  packet.bStateOnly = false;
  packet.startWriting();
  packet.doPointer2(&object);
  return std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength());
}

QelBase* readLevelRecord(const std::vector<uint8_t>& bytes) {
  PointerPacket packet(PACKET_PERSISTENT, int32_t(bytes.size()));
  packet.bStateOnly = false;
  std::memcpy(packet.buffer, bytes.data(), bytes.size());
  packet.startReading(int32_t(bytes.size()));
  QelBase* root = packet.readRoot();
  // Post-replication waits until the whole root is read; without a root it is skipped and null
  // goes back.
  if (root) packet.postReplicateAll();
  return root;
}
