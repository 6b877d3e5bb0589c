// A program with a primary game module: its name, its module and the global allocation operators.
#include "CoreMinimal.h"
#include "EngineProject.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>

// The last argument is the project name, which FApp reports even before the engine is started.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, PrimaryTestGame, "PrimaryTestGame");

namespace
{
/** Fixed-size record of blocks: recording must not allocate, or it would call itself. */
struct FBlockLog
{
    void* Blocks[64] = {};
    int Count = 0;
    // The index wraps after 64 blocks and overwrites the oldest, so a watch should cover few
    // allocations.
    void Add(void* Block) { Blocks[Count++ % 64] = Block; }
    // Ask about non-null blocks: unused entries are null and would match a null pointer.
    bool Contains(void* Block) const
    {
        for (void* Entry : Blocks)
        {
            if (Entry == Block)
            {
                return true;
            }
        }
        return false;
    }
};

/** Passes every call on to the C heap and remembers the blocks it handed out and took back. */
class FWatchingMalloc final : public FMalloc
{
public:
    void* Malloc(SIZE_T Count, uint32) override
    {
        // malloc(0) may return null, which a caller would take for a failed allocation, so at
        // least one byte is requested.
        void* Block = std::malloc(Count ? Count : 1);
        Allocated.Add(Block);
        return Block;
    }
    void* Realloc(void* Original, SIZE_T Count, uint32) override { return std::realloc(Original, Count); }
    void Free(void* Original) override
    {
        // Recorded first, while the pointer is still valid; only the address is kept.
        Freed.Add(Original);
        std::free(Original);
    }

    FBlockLog Allocated;
    FBlockLog Freed;
};

// Routes allocation through the watcher for as long as it lives. The destructor sets GMalloc to
// null instead of restoring an earlier value, so watches must not be nested.
struct FWatch
{
    FWatch() { GMalloc = &Watcher; }
    ~FWatch() { GMalloc = nullptr; }
    bool SawAllocation(void* Block) const { return Watcher.Allocated.Contains(Block); }
    bool SawFree(void* Block) const { return Watcher.Freed.Contains(Block); }

    FWatchingMalloc Watcher;
};

// Has no destructor to run, so an array of it needs no hidden element count and the pointer from
// new[] is the very block that was allocated. The raw operator delete calls below rely on this.
struct FBig
{
    char Bytes[100];
};
} // namespace

TEST(PrimaryGameModule, RoutesEveryFormOfNewAndDeleteThroughFMemory)
{
    // Results are kept in plain arrays and checked after the watch ends, because the test macros
    // may allocate and would fill its record.
    void* Blocks[6];
    bool bAllocated[6];
    bool bFreed[6];
    {
        FWatch Watch;
        Blocks[0] = new int(7);
        Blocks[1] = new int[3];
        Blocks[2] = new (std::nothrow) FBig;
        Blocks[3] = new (std::nothrow) FBig[2];
        Blocks[4] = new FBig;
        Blocks[5] = new FBig[4];
        for (int I = 0; I < 6; ++I)
        {
            bAllocated[I] = Watch.SawAllocation(Blocks[I]);
        }
        delete static_cast<int*>(Blocks[0]);
        delete[] static_cast<int*>(Blocks[1]);
        // Called by name because a delete expression does not choose the nothrow forms. The sized
        // forms after it are called by name for the same certainty, with the size of the whole
        // block.
        operator delete(Blocks[2], std::nothrow);
        operator delete[](Blocks[3], std::nothrow);
        ::operator delete(Blocks[4], sizeof(FBig));
        ::operator delete[](Blocks[5], sizeof(FBig) * 4);
        for (int I = 0; I < 6; ++I)
        {
            bFreed[I] = Watch.SawFree(Blocks[I]);
        }
    }
    for (int I = 0; I < 6; ++I)
    {
        EXPECT_TRUE(bAllocated[I]) << I;
        EXPECT_TRUE(bFreed[I]) << I;
    }
}

TEST(PrimaryGameModule, NamesTheProjectAndIsTheGameModule)
{
    EXPECT_STREQ(FApp::GetProjectName(), "PrimaryTestGame");
    const FEngineProject Project("fenwold-primary-");
    ASSERT_NO_THROW(Project.Start());
    IModuleInterface* Module = FModuleManager::Get().GetModule(TEXT("PrimaryTestGame"));
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Module->IsGameModule());
    Project.Stop();
    // The name comes from the macro and not from the started project, so it outlives Stop.
    EXPECT_STREQ(FApp::GetProjectName(), "PrimaryTestGame");
    EXPECT_TRUE(std::filesystem::exists(Project.Dir() / "Saved/Logs/PrimaryTestGame.log"));
}
