/*
 * Builds small object graphs in the transient package, runs a collection and looks the objects up
 * by name to see which survived. The fixture boots the engine before each test, since objects need
 * it running. Together the tests cover what keeps an object alive (roots, references, outers,
 * referencers and keep flags) and what happens to pointers whose target goes.
 */
#include "EngineTestFixture.h"
#include "TestTypes.h"

#include "UObject/GCObject.h"

namespace
{
bool Alive(const TCHAR* Name)
{
    // Looks up by name because a pointer to a collected object could no longer be used.
    return FindObject<UObject>(GetTransientPackage(), Name) != nullptr;
}

UTestPart* Part(const TCHAR* Name)
{
    return NewObject<UTestPart>(GetTransientPackage(), Name);
}

class FHolderOfOne final : public FGCObject
{
public:
    explicit FHolderOfOne(UObject* InObject) : Object(InObject) {}
    void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
    UObject* Object;
};
} // namespace

class GarbageCollection : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        Boot();
    }
};

TEST_F(GarbageCollection, KeepsWhatIsReferencedAndFreesTheRest)
{
    auto* Holder = NewObject<UTestHolderChild>(GetTransientPackage(), TEXT("Holder"));
    Holder->AddToRoot();
    Holder->Single = Part(TEXT("Single"));
    Holder->Many.Add(Part(TEXT("InArray")));
    Holder->Many.Add(nullptr);
    Holder->Nested.Target = Part(TEXT("InStruct"));
    Holder->Hidden = Part(TEXT("Reported"));
    // This reference must not keep its target, unlike Hidden, whose target survives.
    Holder->Unseen = Part(TEXT("Unseen"));
    Holder->ClassReference = UTestMesh::StaticClass();
    Part(TEXT("Loose"));
    UTestPart* Chained = Part(TEXT("Chained"));
    Cast<UTestPart>(Holder->Single)->Value = 1;
    // Chained is reachable only through several steps: Holder's array, then Inner, then Inner's
    // Single.
    auto* Inner = NewObject<UTestHolder>(Holder->Single, TEXT("Inner"));
    Inner->Single = Chained;
    Holder->Many.Add(Inner);
    // Having Holder as outer is not enough to stay alive; the outer keeps no hold on its inners.
    NewObject<UTestPart>(Holder, TEXT("UnreferencedInner"));

    CollectGarbage();

    for (const TCHAR* Name :
         {TEXT("Holder"), TEXT("Single"), TEXT("InArray"), TEXT("InStruct"), TEXT("Reported"), TEXT("Chained")})
    {
        EXPECT_TRUE(Alive(Name)) << Name;
    }
    EXPECT_FALSE(Alive(TEXT("Loose")));
    EXPECT_FALSE(Alive(TEXT("Unseen")));
    EXPECT_EQ(FindObject<UObject>(Holder, TEXT("UnreferencedInner")), nullptr);
    EXPECT_EQ(FindObject<UObject>(Holder->Single, TEXT("Inner")), Inner);
    // The null entry keeps its place, so the count is InArray, null and Inner.
    EXPECT_EQ(Holder->Many.Num(), 3);
    EXPECT_NE(GetDefault<UTestOwner>()->Part, nullptr);
}

TEST_F(GarbageCollection, AnInnerKeepsItsOuter)
{
    UTestPart* Outer = Part(TEXT("Outer"));
    NewObject<UTestPart>(Outer, TEXT("Inner"))->AddToRoot();
    CollectGarbage();
    EXPECT_TRUE(Alive(TEXT("Outer")));
}

TEST_F(GarbageCollection, PendingKillObjectsGoAndTheirReferencesAreCleared)
{
    auto* Holder = NewObject<UTestHolder>(GetTransientPackage(), TEXT("Holder"));
    Holder->AddToRoot();
    Holder->Single = Part(TEXT("Doomed"));
    Holder->Many.Add(Holder->Single);
    Holder->Nested.Target = Holder->Single;
    Holder->Hidden = Holder->Single;
    // Marking overrides the four references that still point here, and the collection sets them to
    // null. The array slot stays, holding null.
    Holder->Single->MarkPendingKill();

    CollectGarbage();

    EXPECT_FALSE(Alive(TEXT("Doomed")));
    EXPECT_EQ(Holder->Single, nullptr);
    ASSERT_EQ(Holder->Many.Num(), 1);
    EXPECT_EQ(Holder->Many[0], nullptr);
    EXPECT_EQ(Holder->Nested.Target, nullptr);
    EXPECT_EQ(Holder->Hidden, nullptr);
}

TEST_F(GarbageCollection, ReferencersAndKeepFlagsHoldObjects)
{
    {
        FHolderOfOne Referencer(Part(TEXT("Held")));
        Part(TEXT("Standalone"))->SetFlags(RF_Standalone);
        CollectGarbage(RF_Standalone);
        EXPECT_TRUE(Alive(TEXT("Held")));
        EXPECT_TRUE(Alive(TEXT("Standalone")));
    }
    // Referencer is gone and no keep flag is passed, so neither object has a hold left.
    CollectGarbage();
    EXPECT_FALSE(Alive(TEXT("Held")));
    EXPECT_FALSE(Alive(TEXT("Standalone")));
}

TEST_F(GarbageCollection, ShutDownClearsWhatReferencersStillHold)
{
    FHolderOfOne Referencer(Part(TEXT("Held")));
    Shutdown();
    EXPECT_EQ(Referencer.Object, nullptr);
    // Referencer outlives the restart, so this collection runs while it still exists holding null.
    Boot();
    CollectGarbage();
}
