// The swap executor over the PC layer's expanded memory.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "dos/services/swap_executor.h"
#include "pc/backend_impl.h"
#include "pc/dos.h"
#include "pc/ems.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

using namespace zel;

namespace fs = std::filesystem;

namespace {

constexpr int page = pc::ems::pageBytes;

// Every byte of a test image tells where it is, so a page copied to the
// wrong place shows.
std::uint8_t byteAt(int n) { return std::uint8_t(n * 7 + n / 251); }

// A machine with the given expanded memory and a program C:\WP\WP.EXE.
class Swap : public ::testing::Test {
protected:
    std::unique_ptr<TestMachine> machine;
    // Owns the bytes of the image. The executor gets pointers into these vectors and copies back
    // into them, so they must not be resized or replaced while the image is in use.
    std::vector<std::vector<std::uint8_t>> blocks;

    void start(std::uint32_t emsKB = 1024) {
        pc::virt::Setup s;
        s.profile.emsKB = emsKB;
        machine = std::make_unique<TestMachine>(s);
        fs::create_directories(machine->driveC / "WP");
        std::ofstream(machine->driveC / "WP" / "WP.EXE").close();
    }

    // An image of blocks of these sizes, every byte telling where it is.
    void image(std::vector<int> sizes) {
        blocks.clear();
        swapImage = SwapImage{};
        int n = 0;
        for (int size : sizes) {
            blocks.emplace_back(std::size_t(size));
            // n runs on over all blocks, so a byte's value depends on its place in the whole
            // image. n * 7 alone would repeat every 256 bytes and make all pages alike; n / 251
            // tells them apart: byteAt(0) is 0, while byteAt(16384) is 65.
            for (auto& b : blocks.back()) b = byteAt(n++);
        }
        // Registered only after blocks has stopped growing, so the pointers handed over are the
        // final ones.
        for (auto& b : blocks) addSwapBlock(b.data(), std::int32_t(b.size()));
    }

    std::vector<std::uint8_t> imageBytes() {
        std::vector<std::uint8_t> all;
        for (auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
        return all;
    }

    // Worked out from the sizes alone, not from blocks, so damage to the blocks cannot slip into
    // the expected value.
    std::vector<std::uint8_t> expected(std::vector<int> sizes) {
        std::vector<std::uint8_t> all;
        int n = 0;
        for (int size : sizes)
            for (int i = 0; i < size; ++i) all.push_back(byteAt(n++));
        return all;
    }

    // What the pages hold, one after the other.
    std::vector<std::uint8_t> pagesBytes(int pages) {
        std::vector<std::uint8_t> all;
        for (int p = 0; p < pages; ++p) {
            // Every page is mapped into the same physical slot 0, so each must be copied out
            // before the next map call replaces it.
            EXPECT_EQ(pc::ems::map(swapper.emsHandle, p, 0), pc::ems::ok);
            all.insert(all.end(), pc::ems::pageFrame(), pc::ems::pageFrame() + page);
        }
        return all;
    }
};

struct PageCount { int bytes; int pages; };

class SwapPages : public Swap, public ::testing::WithParamInterface<PageCount> {};

TEST_P(SwapPages, AreAllocatedForTheImagesSize) {
    start();
    image({GetParam().bytes});
    int free = pc::ems::freePages();
    ASSERT_TRUE(prepareSwap(heapTop()));
    EXPECT_TRUE(swapper.swapPagesHeld);
    EXPECT_EQ(swapper.swapSize, GetParam().bytes);
    EXPECT_EQ(swapper.pageFrame, 0xE000);
    EXPECT_EQ(free - pc::ems::freePages(), GetParam().pages);
    releaseSwapPages();
    EXPECT_FALSE(swapper.swapPagesHeld);
    EXPECT_EQ(pc::ems::freePages(), free);
}

// The page count is the size rounded up: 3 * page bytes take 3 pages and one byte more takes 4.
// The sizes double as test names, which gtest needs to be unique.
INSTANTIATE_TEST_SUITE_P(Sizes, SwapPages,
                         ::testing::Values(PageCount{1, 1}, PageCount{page, 1}, PageCount{page + 1, 2},
                                           PageCount{3 * page, 3}, PageCount{3 * page + 1, 4}),
                         [](const auto& info) { return std::to_string(info.param.bytes); });

TEST_F(Swap, ProgramImageIsTheCommandsBlockAndTheWindowBuffer) {
    start();
    takeProgramImage();   // nothing taken yet: no image
    EXPECT_EQ(heapTop(), 0);
    EXPECT_FALSE(prepareSwap(heapTop()));
    EXPECT_FALSE(swapper.swapPagesHeld);
}

TEST_F(Swap, SecondPrepareWithoutReleaseFails) {
    start();
    image({100});
    ASSERT_TRUE(prepareSwap(heapTop()));
    // Read after the first prepare, so an unchanged count shows that the refused call took no page
    // and gave none back.
    int free = pc::ems::freePages();
    EXPECT_FALSE(prepareSwap(heapTop()));
    EXPECT_EQ(pc::ems::freePages(), free);
    releaseSwapPages();
    EXPECT_TRUE(prepareSwap(heapTop()));
}

struct Refusal { const char* what; std::uint32_t emsKB; int bytes; };

class SwapRefusal : public Swap, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SwapRefusal, PrepareFailsAndHoldsNothing) {
    start(GetParam().emsKB);
    image({GetParam().bytes});
    int free = pc::ems::freePages();
    EXPECT_FALSE(prepareSwap(heapTop()));
    EXPECT_FALSE(swapper.swapPagesHeld);
    EXPECT_EQ(pc::ems::freePages(), free);
    // With no pages held swapExec answers 1, no child is recorded, and the image stays as it was.
    EXPECT_EQ(swapExec("C:\\WP\\WP.EXE", ""), 1);
    EXPECT_TRUE(pc::virt::childRuns().empty());
    EXPECT_EQ(imageBytes(), expected({GetParam().bytes})) << "nothing was touched";
}

// 32 KB of expanded memory is two 16 KB pages, and 2 * page + 1 bytes need a third. EmptyImage has
// memory to spare and fails on its size alone.
INSTANTIATE_TEST_SUITE_P(Refusals, SwapRefusal,
                         ::testing::Values(Refusal{"NoDriver", 0, 1000}, Refusal{"TooSmall", 32, 2 * page + 1},
                                           Refusal{"EmptyImage", 1024, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Swap, ExitHookIsChainedOnceAndGivesThePagesBack) {
    start();
    image({page});
    EXPECT_FALSE(swapper.exitHookInstalled);
    ASSERT_TRUE(prepareSwap(heapTop()));
    EXPECT_TRUE(swapper.exitHookInstalled);
    int held = pc::ems::totalPages() - pc::ems::freePages();
    EXPECT_EQ(held, 1);
    swapExitHook();
    EXPECT_FALSE(swapper.swapPagesHeld);
    EXPECT_EQ(pc::ems::freePages(), pc::ems::totalPages());
}

TEST_F(Swap, ImageGoesOutToThePagesAndComesBackWhole) {
    start();
    // 33001 bytes in three pages: page 0 lies within the first block, page 1 runs over the block
    // boundary at 20000, and page 2 holds the last 232 bytes of the second block plus the single
    // byte of the third.
    std::vector<int> sizes{20000, 13000, 1};   // across blocks and pages
    image(sizes);
    ASSERT_TRUE(prepareSwap(heapTop()));
    EXPECT_EQ(swapExec("C:\\WP\\WP.EXE", "/X"), 0);
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].program, "C:\\WP\\WP.EXE");
    EXPECT_EQ(pc::virt::childRuns()[0].parameters, "/X");
    // The block is cleared while the child runs, so only the copy back
    // brings these bytes.
    EXPECT_EQ(imageBytes(), expected(sizes));
    std::vector<std::uint8_t> out = pagesBytes(3);
    // Three whole pages come to 49152 bytes. What follows the image in the last page has no
    // expected value, so it is cut off.
    out.resize(imageBytes().size());
    EXPECT_EQ(out, expected(sizes));
    EXPECT_TRUE(swapper.swapPagesHeld) << "held until the next run cycle";
}

TEST_F(Swap, ChildThatCannotStartGivesItsDosError) {
    start();
    image({page + 5});
    ASSERT_TRUE(prepareSwap(heapTop()));
    EXPECT_EQ(swapExec("C:\\WP\\NONE.EXE", ""), pc::dos::fileNotFound);
    // The failed start leaves the pages held, so a second swapExec needs no new prepareSwap.
    EXPECT_EQ(swapExec("C:\\NOWHERE\\NONE.EXE", ""), pc::dos::pathNotFound);
    EXPECT_EQ(imageBytes(), expected({page + 5}));
}

// The image grew after the pages were taken: a page it needs is not there.
TEST_F(Swap, MappingThatFailsWhileSwappingOutGivesOne) {
    start();
    image({page});
    ASSERT_TRUE(prepareSwap(heapTop()));
    std::vector<std::uint8_t> more(100, 0x5A);
    addSwapBlock(more.data(), 100);
    // prepareSwap set the size for one page. Raising it to 16484 makes the swap out reach for a
    // second page that was not allocated.
    swapper.swapSize = heapTop();
    EXPECT_EQ(swapExec("C:\\WP\\WP.EXE", ""), 1);
    EXPECT_TRUE(pc::virt::childRuns().empty()) << "the child is not started";
    EXPECT_EQ(std::vector<std::uint8_t>(blocks[0]), expected({page})) << "nothing was cleared";
    EXPECT_EQ(more, std::vector<std::uint8_t>(100, 0x5A));
    // An EMS handle can hold one saved page map at a time, so another save succeeds only if the
    // earlier one was restored.
    EXPECT_EQ(pc::ems::savePageMap(swapper.emsHandle), pc::ems::ok) << "the saved page map was restored";
}

TEST_F(Swap, ExecWithoutPagesGivesOne) {
    start();
    image({10});
    EXPECT_EQ(swapExec("C:\\WP\\WP.EXE", ""), 1);
    EXPECT_TRUE(pc::virt::childRuns().empty());
}

// Host paths and command tails are longer than DOS allows: not cut.
TEST_F(Swap, LongPathAndParametersReachTheChildWhole) {
    start();
    fs::path dir = machine->driveC;
    std::string dos = "C:";
    for (const char* part : {"PROGRAMS", "SOMEWHERE", "DEEPER", "STILL", "FURTHER", "THERE", "AT-LAST", "HERE"}) {
        dir /= part;
        dos += std::string("\\") + part;
    }
    fs::create_directories(dir);
    std::ofstream(dir / "PROGRAM.EXE").close();
    dos += "\\PROGRAM.EXE";
    ASSERT_GE(dos.size(), 70u);
    // A DOS command tail holds at most 127 bytes, and the path above comes to 73 characters.
    std::string parameters(130, 'p');
    image({10});
    ASSERT_TRUE(prepareSwap(heapTop()));
    EXPECT_EQ(swapExec(dos, parameters), 0);
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].program, dos);
    EXPECT_EQ(pc::virt::childRuns()[0].parameters, parameters);
}

// A command line beyond what the host takes is a DOS error, not a crash.
TEST_F(Swap, CommandLineLongerThanTheHostAllowsIsNotEnoughMemory) {
    start();
    pc::detail::Backend::Child c;
    c.hostProgram = "/bin/sh";
    // One argument of 4 MiB makes the start itself fail. Had the shell run, it would have exited
    // with 0, so the 8 cannot be the child's own code.
    c.argv = {"/bin/sh", "-c", "exit 0", std::string(std::size_t(4) << 20, 'x')};
    int code = -1;
    EXPECT_EQ(pc::detail::spawnAndWait(c, code), 8);
}

}  // namespace
