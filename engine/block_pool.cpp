/*
 * Hands out blocks from a stack of spares per size and falls back to the heap when that stack is
 * empty. take() and give() round the size the same way to find the stack, and both keep the count
 * of blocks out. That count decides the pool's end: it deletes itself in close() if nothing is
 * out, otherwise in the give() that brings the count to zero.
 */
#include "block_pool.hpp"

#include <algorithm>
#include <new>

// Spare blocks are poisoned under AddressSanitizer, so that a use after free is still caught
// while the block waits for its next clip.
#if defined(__SANITIZE_ADDRESS__)
#define LAGOONETTE_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LAGOONETTE_POISON 1
#endif
#endif
#ifdef LAGOONETTE_POISON
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

// Sizes a few bytes apart share a bucket.
std::size_t BlockPool::rounded(std::size_t size) {
    constexpr std::size_t grain = alignof(std::max_align_t);
    // With a grain of 16, 40 becomes 48 and 48 stays; 0 counts as 1 and becomes 16.
    return (std::max<std::size_t>(size, 1) + grain - 1) / grain * grain;
}

BlockPool::Bucket* BlockPool::bucket(std::size_t size) {
    for (Bucket& b : buckets_)
        if (b.size == size) return &b;
    return nullptr;
}

const BlockPool::Bucket* BlockPool::bucket(std::size_t size) const { return const_cast<BlockPool*>(this)->bucket(size); }

void* BlockPool::take(std::size_t size) {
    size = rounded(size);
    Bucket* b = bucket(size);
    if (!b && !closed_) {
        Bucket fresh{size, {}};
        fresh.blocks.reserve(kKeep);
        buckets_.push_back(std::move(fresh));
        b = &buckets_.back();
    }
    void* block;
    if (b && !b->blocks.empty()) {
        block = b->blocks.back();
        b->blocks.pop_back();
        UNPOISON(block, size);
    } else {
        block = ::operator new(size);
    }
    // Counted only once the block is in hand, so a throwing operator new leaves the count right.
    ++out_;
    return block;
}

void BlockPool::give(void* block, std::size_t size) noexcept {
    if (!block) return;
    size = rounded(size);
    --out_;
    if (!closed_) {
        Bucket* b = bucket(size);
        // Without a bucket, or with a full one, the block goes to the heap below.
        if (b && b->blocks.size() < kKeep) {
            POISON(block, size);
            b->blocks.push_back(block);
            return;
        }
    }
    ::operator delete(block);
    // No member may be touched after this, since the pool may be gone.
    if (closed_ && out_ == 0) delete this;
}

void BlockPool::close() noexcept {
    // Blocks still out come back to a pool that keeps nothing.
    closed_ = true;
    for (Bucket& b : buckets_)
        for (void* block : b.blocks) {
            UNPOISON(block, b.size);
            ::operator delete(block);
        }
    buckets_.clear();
    if (out_ == 0) delete this;
}

std::size_t BlockPool::spare(std::size_t size) const {
    const Bucket* b = bucket(rounded(size));
    return b ? b->blocks.size() : 0;
}

}  // namespace eng
