/*
 * Covers how dynamic material instances are created, how they store parameters and how they depend
 * on their parent. Create settles the name, outer and parent; lookups then try the instance's own
 * values before those of the parent. The last two tests deal with object lifetime: reuse of a name
 * within one outer, and what the garbage collector may take. SetUp supplies a booted engine, a
 * coloured parent material and a plain object to serve as outer.
 */
#include "EngineTestFixture.h"

#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"

class MaterialInstances : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        Boot();
        // The collector test finds this material again by its name.
        Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Grass"));
        Material->DisplayColor = FLinearColor(0.1f, 0.7f, 0.2f, 1.0f);
        Generator = NewObject<UObject>(GetTransientPackage(), TEXT("Generator"));
    }

    UMaterial* Material = nullptr;
    UObject* Generator = nullptr;
};

TEST_F(MaterialInstances, CreateGivesTheParentNameAndOuter)
{
    UMaterialInstanceDynamic* Grass = UMaterialInstanceDynamic::Create(Material, Generator, TEXT("GrassInstances"));
    EXPECT_EQ(Grass->Parent, Material);
    EXPECT_EQ(Grass->GetName(), TEXT("GrassInstances"));
    EXPECT_EQ(Grass->GetOuter(), Generator);
    EXPECT_EQ(Grass->GetDisplayColor(), Material->DisplayColor);

    // A null parent is allowed; the instance then shows the default colour.
    UMaterialInstanceDynamic* Orphan = UMaterialInstanceDynamic::Create(nullptr, Generator, TEXT("DebugInstances"));
    EXPECT_EQ(Orphan->Parent, nullptr);
    EXPECT_EQ(Orphan->GetDisplayColor(), UMaterialInterface::DefaultDisplayColor);

    // Without an outer the instance goes into the transient package, and without a name it gets
    // one that starts with its class name.
    UMaterialInstanceDynamic* Unnamed = UMaterialInstanceDynamic::Create(Material, nullptr);
    EXPECT_EQ(Unnamed->GetOuter(), GetTransientPackage());
    EXPECT_TRUE(Unnamed->GetName().StartsWith(TEXT("MaterialInstanceDynamic_")));
    // Unnamed instances never replace each other, unlike two of the same name and outer.
    EXPECT_NE(UMaterialInstanceDynamic::Create(Material, nullptr), Unnamed);
}

TEST_F(MaterialInstances, ParametersAreSetAndReadBack)
{
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, Generator);
    Instance->SetScalarParameterValue(TEXT("textureWidth"), 4000.0f);
    Instance->SetScalarParameterValue(TEXT("textureHeight"), 2000.0f);
    // Parameter names ignore case, so this overwrites the 4000 set above and the read below gives
    // 4500.
    Instance->SetScalarParameterValue(TEXT("TEXTUREWIDTH"), 4500.0f);
    Instance->SetVectorParameterValue(TEXT("movementPosition"), FLinearColor(1, 2, 3, 1));

    // A value that is never set as a parameter, so an untouched output can be told from a written
    // one.
    float Scalar = -1.0f;
    EXPECT_TRUE(Instance->GetScalarParameterValue(TEXT("textureWidth"), Scalar));
    EXPECT_EQ(Scalar, 4500.0f);
    EXPECT_TRUE(Instance->GetScalarParameterValue(TEXT("textureHeight"), Scalar));
    EXPECT_EQ(Scalar, 2000.0f);
    FLinearColor Vector;
    EXPECT_TRUE(Instance->GetVectorParameterValue(TEXT("movementPosition"), Vector));
    EXPECT_EQ(Vector, FLinearColor(1, 2, 3, 1));

    // Unset names, and a name of the other kind, leave the output alone.
    Scalar = -1.0f;
    // Scalars and vectors are looked up apart: a name set as one kind is not found as the other.
    EXPECT_FALSE(Instance->GetScalarParameterValue(TEXT("movementPosition"), Scalar));
    EXPECT_FALSE(Instance->GetScalarParameterValue(TEXT("opacity"), Scalar));
    EXPECT_EQ(Scalar, -1.0f);
    Vector = FLinearColor::Red;
    EXPECT_FALSE(Instance->GetVectorParameterValue(TEXT("textureWidth"), Vector));
    EXPECT_EQ(Vector, FLinearColor::Red);
    // Setting a value on the instance does not write it through to the parent material.
    EXPECT_FALSE(Material->GetScalarParameterValue(TEXT("textureWidth"), Scalar));
}

TEST_F(MaterialInstances, LookupsFallBackToTheParentInstance)
{
    UMaterialInstanceDynamic* Base = UMaterialInstanceDynamic::Create(Material, Generator, TEXT("Base"));
    Base->SetScalarParameterValue(TEXT("textureWidth"), 300.0f);
    Base->SetVectorParameterValue(TEXT("movementPosition"), FLinearColor::Blue);
    // The parent is itself an instance, which makes a chain from Child over Base to Material.
    UMaterialInstanceDynamic* Child = UMaterialInstanceDynamic::Create(Base, Generator, TEXT("Child"));
    Child->SetScalarParameterValue(TEXT("textureWidth"), 600.0f);

    float Scalar = 0.0f;
    FLinearColor Vector;
    EXPECT_TRUE(Child->GetScalarParameterValue(TEXT("textureWidth"), Scalar));
    // The child's own 600 hides the 300 of Base.
    EXPECT_EQ(Scalar, 600.0f);
    EXPECT_TRUE(Child->GetVectorParameterValue(TEXT("movementPosition"), Vector));
    EXPECT_EQ(Vector, FLinearColor::Blue);
    // Overriding in the child leaves the parent's value as it was.
    EXPECT_TRUE(Base->GetScalarParameterValue(TEXT("textureWidth"), Scalar));
    EXPECT_EQ(Scalar, 300.0f);
    // Neither instance has a colour of its own, so the lookup goes up two steps to the material.
    EXPECT_EQ(Child->GetDisplayColor(), Material->DisplayColor);
}

TEST_F(MaterialInstances, ASecondCreateOfTheSameNameAndOuterReplacesTheFirstInPlace)
{
    UMaterialInstanceDynamic* First = UMaterialInstanceDynamic::Create(Material, Generator, TEXT("GrassInstances"));
    First->SetScalarParameterValue(TEXT("textureWidth"), 2000.0f);
    UMaterialInstanceDynamic* Second = UMaterialInstanceDynamic::Create(nullptr, Generator, TEXT("GrassInstances"));
    // The second object takes over the address of the first, so old pointers now see the new
    // instance, with its null parent and none of the earlier parameters.
    EXPECT_EQ(Second, First);
    EXPECT_EQ(Second->Parent, nullptr);
    float Scalar = 0.0f;
    EXPECT_FALSE(Second->GetScalarParameterValue(TEXT("textureWidth"), Scalar));
}

TEST_F(MaterialInstances, AnInstanceKeepsItsParentFromTheCollector)
{
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, nullptr, TEXT("Kept"));
    // With only the instance rooted, M_Grass can survive solely through the Parent reference.
    Instance->AddToRoot();
    // The counterpart: neither this instance nor its material is rooted, so a parent reference
    // from an unreachable object must not save M_Loose.
    UMaterialInstanceDynamic::Create(NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Loose")), nullptr,
                                     TEXT("Loose"));
    CollectGarbage();
    // Looked up by name, because a plain pointer would not show whether its object had been
    // collected.
    EXPECT_EQ(FindObject<UMaterial>(GetTransientPackage(), TEXT("M_Grass")), Material);
    EXPECT_EQ(FindObject<UObject>(GetTransientPackage(), TEXT("M_Loose")), nullptr);
    EXPECT_EQ(FindObject<UObject>(GetTransientPackage(), TEXT("Loose")), nullptr);
    EXPECT_EQ(Instance->Parent, Material);
    Instance->RemoveFromRoot();
}
