#pragma once
// Memory for clips and their life flags, kept for reuse, so that making and destroying clips in
// steady play (a heart every few hundred milliseconds) does not touch the heap. Blocks are kept
// by size, up to a bound per size; beyond it they go back to the heap.
//
// A runtime opens its pool and closes it when it goes. A block still out then (a life flag that
// a Ref holds past the runtime) goes back to the heap when its holder lets go, and the pool goes
// with the last such block. Like the runtime, a pool is used from one thread.
#include <cstddef>
#include <vector>

namespace eng {

class BlockPool {
public:
    // How many spare blocks of one size are kept.
    static constexpr std::size_t kKeep = 256;

    static BlockPool* open() { return new BlockPool; }
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes, aligned as ::operator new aligns.
    void* take(std::size_t size);
    // Gives back a block taken with the same size.
    void give(void* block, std::size_t size) noexcept;
    // The opener lets go: the spare blocks are freed, and the pool itself once nothing is out.
    void close() noexcept;

    std::size_t spare(std::size_t size) const;  // spare blocks kept for that size
    std::size_t out() const { return out_; }     // blocks taken and not given back

private:
    BlockPool() = default;
    ~BlockPool() = default;  // only from close() or the last give(), with nothing kept
    struct Bucket {
        std::size_t size;
        std::vector<void*> blocks;  // room for kKeep, so that giving back never allocates
    };
    static std::size_t rounded(std::size_t size);
    Bucket* bucket(std::size_t size);
    const Bucket* bucket(std::size_t size) const;

    std::vector<Bucket> buckets_;
    std::size_t out_ = 0;
    bool closed_ = false;
};

// An allocator for std::allocate_shared that takes its blocks from a pool.
template <class T>
struct PoolAllocator {
    using value_type = T;
    BlockPool* pool;

    explicit PoolAllocator(BlockPool* p) noexcept : pool(p) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : pool(other.pool) {}

    T* allocate(std::size_t n) { return static_cast<T*>(pool->take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool->give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const noexcept { return pool == other.pool; }
};

}  // namespace eng
