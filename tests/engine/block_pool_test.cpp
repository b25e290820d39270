#include "engine/block_pool.hpp"

#include <gtest/gtest.h>

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Closes the pool at the end of a test, whatever is still out.
struct Opened {
    eng::BlockPool* pool = eng::BlockPool::open();
    ~Opened() { pool->close(); }
};

}  // namespace

TEST(BlockPool, ABlockGivenBackIsTakenAgainForItsSizeOnly) {
    Opened o;
    void* a = o.pool->take(40);
    o.pool->give(a, 40);
    EXPECT_EQ(o.pool->spare(40), 1u);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(__asan_address_is_poisoned(a));  // a use after free is still caught
#endif
    void* other = o.pool->take(200);
    EXPECT_NE(other, a);
    void* same = o.pool->take(44);  // sizes a few bytes apart share their blocks
    EXPECT_EQ(same, a);
    EXPECT_EQ(o.pool->spare(40), 0u);
    void* fresh = o.pool->take(40);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(o.pool->out(), 3u);
    for (void* p : {other, same, fresh}) o.pool->give(p, p == other ? 200 : 40);
    EXPECT_EQ(o.pool->out(), 0u);
}

TEST(BlockPool, KeepsABoundedNumberOfSpareBlocksOfASize) {
    Opened o;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < eng::BlockPool::kKeep + 5; ++i) blocks.push_back(o.pool->take(64));
    for (void* p : blocks) o.pool->give(p, 64);
    EXPECT_EQ(o.pool->spare(64), eng::BlockPool::kKeep);
    EXPECT_EQ(o.pool->out(), 0u);
}

TEST(BlockPool, BlocksOutWhenItClosesGoBackToTheHeap) {
    eng::BlockPool* pool = eng::BlockPool::open();
    void* kept = pool->take(32);
    void* spare = pool->take(32);
    pool->give(spare, 32);
    pool->close();
    EXPECT_EQ(pool->spare(32), 0u);
    EXPECT_EQ(pool->out(), 1u);
    void* late = pool->take(32);  // still served, from the heap
    pool->give(late, 32);
    EXPECT_EQ(pool->spare(32), 0u);
    pool->give(kept, 32);  // the last block out: the pool goes too (the leak check sees it all freed)
}
