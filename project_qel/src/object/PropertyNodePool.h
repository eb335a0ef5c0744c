#pragma once
// Memory for the nodes of property trees that are built and dropped again at
// once, many times over (a comparison of two worlds builds every object's
// tree at every step). While a pool is in use on a thread, the properties
// made there take their memory from it, and a node goes back to its pool when
// it is deleted, wherever that happens; a node from no pool is the heap's.
// The copied names of those properties (PropertyName) take their buffers
// from the same pool.
// Freed nodes are kept per size and handed out again first, so a tree built
// like the last one costs no call to the heap. Under the address sanitizer a
// node is poisoned while it lies free, so that a use after its deletion is
// still reported.
//
//   PropertyNodePool pool;
//   { PropertyNodePool::Use use(pool); tree = object->buildPropertyContainer(); }
//   ...
//   delete tree;  // the nodes return to the pool
//
// A pool must outlive its nodes; it is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

class PropertyNodePool {
 public:
  PropertyNodePool();
  // Gives its memory back to the heap; every node must be gone by then.
  ~PropertyNodePool();
  PropertyNodePool(const PropertyNodePool&) = delete;
  PropertyNodePool& operator=(const PropertyNodePool&) = delete;

  // Makes the pool the thread's one for its lifetime, then the one before.
  class Use {
   public:
    explicit Use(PropertyNodePool& pool);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    PropertyNodePool* previous;
  };

  // The memory of a property node of that size: the thread's pool's when one
  // is in use, else the heap's.
  static void* allocate(size_t size);
  // Gives the memory of a node of that size back where allocate took it.
  static void release(void* node, size_t size);

 private:
  // What lies before every node: the pool it came from, or none, and while
  // the node lies free the next free one of its size.
  struct alignas(16) Header {
    PropertyNodePool* pool;
    Header* nextFree;
  };
  static constexpr size_t kGranule = 16;
  // Nodes larger than this come from the heap in any case.
  static constexpr size_t kLargest = 1024;
  static constexpr size_t kChunkBytes = 64 * 1024;

  void* take(size_t size);
  void give(Header* header, size_t size);

  // The free nodes of each size class (a multiple of kGranule).
  std::vector<Header*> freeLists;
  std::vector<void*> chunks;
  uint8_t* chunkCursor = nullptr;
  size_t chunkLeft = 0;
};
