#include <gtest/gtest.h>
#include <cstring>
#include "pc/dos.h"
#include "pc/ems.h"
#include "tests/support/machine.h"

TEST(Ems, PagesKeepWhatWasStoredThroughTheFrame) {
    pc::virt::Setup s;
    s.profile.emsKB = 64;   // 4 pages
    TestMachine m(s);
    int h = -1;
    EXPECT_EQ(pc::dos::open("EMMXXXX0", 2, h), pc::dos::ok);
    pc::dos::close(h);
    ASSERT_EQ(pc::ems::pageFrameSegment(), 0xE000);
    std::uint16_t a, b;
    ASSERT_EQ(pc::ems::allocate(3, a), pc::ems::ok);
    EXPECT_EQ(pc::ems::allocate(2, b), pc::ems::notEnoughFreePages);
    EXPECT_EQ(pc::ems::allocate(5, b), pc::ems::notEnoughTotalPages);
    std::uint8_t* f = pc::ems::pageFrame();
    ASSERT_EQ(pc::ems::savePageMap(a), pc::ems::ok);
    EXPECT_EQ(pc::ems::savePageMap(a), pc::ems::mapAlreadySaved);
    for (int page = 0; page < 3; ++page) {
        ASSERT_EQ(pc::ems::map(a, page, 0), pc::ems::ok);
        std::memset(f, 'A' + page, pc::ems::pageBytes);
    }
    ASSERT_EQ(pc::ems::restorePageMap(a), pc::ems::ok);
    for (int page = 2; page >= 0; --page) {
        ASSERT_EQ(pc::ems::map(a, page, 0), pc::ems::ok);
        EXPECT_EQ(f[0], 'A' + page);
        EXPECT_EQ(f[pc::ems::pageBytes - 1], 'A' + page);
    }
    EXPECT_EQ(pc::ems::map(a, 3, 0), pc::ems::logicalPageOutOfRange);
    EXPECT_EQ(pc::ems::deallocate(a), pc::ems::ok);
    EXPECT_EQ(pc::ems::map(a, 0, 0), pc::ems::invalidHandle);
    EXPECT_EQ(pc::ems::freePages(), 4);
}

TEST(Ems, NoDriverWithoutExpandedMemory) {
    pc::virt::Setup s;
    s.profile.emsKB = 0;
    TestMachine m(s);
    int h = -1;
    EXPECT_EQ(pc::dos::open("C:\\EMMXXXX0", 2, h), pc::dos::fileNotFound);
    EXPECT_FALSE(pc::ems::driverPresent());
    EXPECT_EQ(pc::ems::pageFrameSegment(), 0);
    std::uint16_t a;
    EXPECT_NE(pc::ems::allocate(1, a), pc::ems::ok);
    EXPECT_EQ(pc::dos::open("NUL", 1, h), pc::dos::ok);
    pc::dos::close(h);
}
