/*
 * Serves node memory from 64 KiB chunks with one free list per size class, or from the heap. The
 * static allocate looks at the thread's current pool, while release follows the header in front of
 * the node, so a node finds its way back even after the Use has ended. Freed nodes go to the front
 * of their list and are taken from there first; chunks are returned only by the destructor.
 */
#include "object/PropertyNodePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZK5_POISON_NODE(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZK5_UNPOISON_NODE(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ZK5_POISON_NODE(p, n) ((void)(p), (void)(n))
#define ZK5_UNPOISON_NODE(p, n) ((void)(p), (void)(n))
#endif

namespace {

thread_local PropertyNodePool* t_pool = nullptr;

}  // namespace

// Sizes up to 1024 in steps of 16 need indexes 0 to 64, hence 65 lists.
PropertyNodePool::PropertyNodePool() : freeLists(kLargest / kGranule + 1, nullptr) {}

PropertyNodePool::~PropertyNodePool() {
  for (void* chunk : chunks) {
    ZK5_UNPOISON_NODE(chunk, kChunkBytes);
    ::operator delete(chunk);
  }
}

// Uses may nest, but must end in reverse order for the right previous pool to come back.
PropertyNodePool::Use::Use(PropertyNodePool& pool) : previous(t_pool) { t_pool = &pool; }

PropertyNodePool::Use::~Use() { t_pool = previous; }

void* PropertyNodePool::allocate(size_t size) {
  if (t_pool && size <= kLargest) return t_pool->take(size);
  // Heap nodes get a header as well, because release reads one before every node.
  auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size));
  header->pool = nullptr;
  header->nextFree = nullptr;
  return header + 1;
}

void PropertyNodePool::release(void* node, size_t size) {
  if (!node) return;
  Header* header = static_cast<Header*>(node) - 1;
  if (header->pool) header->pool->give(header, size);
  else ::operator delete(header);
}

void* PropertyNodePool::take(size_t size) {
  // Rounds up to whole granules: 20 bytes give class 2, that is 32 bytes. Whole granules also keep
  // the next header aligned to 16.
  const size_t sizeClass = (size + kGranule - 1) / kGranule;
  const size_t bytes = sizeClass * kGranule;
  Header* header = freeLists[sizeClass];
  if (header) {
    freeLists[sizeClass] = header->nextFree;
  } else {
    // The unused tail of the old chunk is abandoned. The largest node takes 16 + 1024 bytes, so a
    // fresh chunk always has room.
    if (chunkLeft < sizeof(Header) + bytes) {
      chunkCursor = static_cast<uint8_t*>(::operator new(kChunkBytes));
      chunks.push_back(chunkCursor);
      chunkLeft = kChunkBytes;
      // Memory not yet handed out is poisoned too: a read past the end of
      // the last node into it is reported.
      ZK5_POISON_NODE(chunkCursor, kChunkBytes);
    }
    header = reinterpret_cast<Header*>(chunkCursor);
    chunkCursor += sizeof(Header) + bytes;
    chunkLeft -= sizeof(Header) + bytes;
    // The header stays readable from here on, even while the node is free, since nextFree links
    // the list.
    ZK5_UNPOISON_NODE(header, sizeof(Header));
  }
  header->pool = this;
  header->nextFree = nullptr;
  ZK5_UNPOISON_NODE(header + 1, bytes);
  return header + 1;
}

void PropertyNodePool::give(Header* header, size_t size) {
  // The size must fall in the class it was allocated with, or the node would join the wrong list.
  const size_t sizeClass = (size + kGranule - 1) / kGranule;
  header->nextFree = freeLists[sizeClass];
  freeLists[sizeClass] = header;
  // The node's bytes are poisoned until it is handed out again.
  ZK5_POISON_NODE(header + 1, sizeClass * kGranule);
}
