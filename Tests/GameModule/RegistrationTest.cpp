// The game module as the engine sees it after start-up: its name, its module and its two registered classes.
#include "Camera/CameraComponent.h"
#include "FenwoldCharacter.h"
#include "FenwoldGameMode.h"
#include "GameFramework/SpringArmComponent.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Flags expected on both component properties. They are compared for equality, so an extra flag
// fails the test just as a missing one does.
constexpr uint64 VisibleComponent = CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject | CPF_BlueprintReadOnly |
                                    CPF_EditConst | CPF_InstancedReference | CPF_NativeAccessSpecifierPrivate;
constexpr uint64 VisibleFloat =
    CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst | CPF_NativeAccessSpecifierPublic;

// Finds a loaded class by its full path: FenwoldCharacter becomes
// /Script/Fenwold.FenwoldCharacter. Names are given without the C++ prefix A, as reflection stores
// them. The result is null if no such class is registered.
UClass* FindFenwoldClass(const TCHAR* Name)
{
    return FindObject<UClass>(nullptr, *(FString(TEXT("/Script/Fenwold.")) + Name));
}
} // namespace

TEST(GameModule, GivesTheProjectNameAndIsAGameModule)
{
    EXPECT_STREQ(FApp::GetProjectName(), "Fenwold");
    // Fatal on failure, because the next line dereferences the module.
    ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("Fenwold")));
    EXPECT_TRUE(FModuleManager::Get().GetModule(TEXT("Fenwold"))->IsGameModule());
}

TEST(GameModule, RegistersBothClassesInItsPackageByTheirReflectedNames)
{
    UPackage* Package = FindPackage(nullptr, TEXT("/Script/Fenwold"));
    ASSERT_NE(Package, nullptr);
    // Comparing pointers shows that the lookup by name and the C++ accessor lead to one class
    // object, not to two registrations.
    EXPECT_EQ(FindFenwoldClass(TEXT("FenwoldCharacter")), AFenwoldCharacter::StaticClass());
    EXPECT_EQ(FindFenwoldClass(TEXT("FenwoldGameMode")), AFenwoldGameMode::StaticClass());
    EXPECT_EQ(AFenwoldCharacter::StaticClass()->GetOuter(), Package);
    EXPECT_EQ(AFenwoldGameMode::StaticClass()->GetOuter(), Package);
}

TEST(GameModule, TheCharacterClassHasItsBaseFlagsConfigAndFourProperties)
{
    UClass* Class = AFenwoldCharacter::StaticClass();
    EXPECT_EQ(Class->GetSuperClass(), ACharacter::StaticClass());
    // The mask must be present in full here, while the next check demands that none of its flags
    // is set. The instanced-reference flag goes with the two component properties, which carry
    // CPF_InstancedReference.
    EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native | CLASS_HasInstancedReference));
    EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract | CLASS_MinimalAPI));
    EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));

    struct FExpected
    {
        const char* Name;
        EPropertyKind Kind;
        uint64 Flags;
        UClass* PropertyClass;
    };
    const std::vector<FExpected> Expected = {
        {"CameraBoom", EPropertyKind::Object, VisibleComponent, USpringArmComponent::StaticClass()},
        {"FollowCamera", EPropertyKind::Object, VisibleComponent, UCameraComponent::StaticClass()},
        {"BaseTurnRate", EPropertyKind::Float, VisibleFloat, nullptr},
        {"BaseLookUpRate", EPropertyKind::Float, VisibleFloat, nullptr},
    };
    const TArray<FProperty*>& Properties = Class->GetOwnProperties();
    // Fatal on failure, because the loop runs over the class's properties and would index past the
    // end of Expected if there were more of them.
    ASSERT_EQ(Properties.Num(), static_cast<int32>(Expected.size()));
    for (int32 I = 0; I < Properties.Num(); ++I)
    {
        SCOPED_TRACE(Expected[I].Name);
        EXPECT_EQ(std::string(*Properties[I]->GetName()), Expected[I].Name);
        EXPECT_EQ(Properties[I]->GetKind(), Expected[I].Kind);
        EXPECT_EQ(Properties[I]->PropertyFlags, Expected[I].Flags);
        // Null marks the float entries, which refer to no class.
        if (Expected[I].PropertyClass)
        {
            EXPECT_EQ(Properties[I]->PropertyClass, Expected[I].PropertyClass);
        }
    }
}

TEST(GameModule, TheGameModeClassIsMinimalApiAndInheritsItsBasesPlacementTransienceAndConfig)
{
    UClass* Class = AFenwoldGameMode::StaticClass();
    EXPECT_EQ(Class->GetSuperClass(), AGameModeBase::StaticClass());
    // Unlike the character class, which must not have CLASS_MinimalAPI, this one requires it.
    EXPECT_TRUE(
        Class->HasAllClassFlags(CLASS_Native | CLASS_MinimalAPI | CLASS_NotPlaceable | CLASS_Transient | CLASS_Config));
    EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
    // Own properties leave out inherited ones, so 0 means that the class adds none;
    // DefaultPawnClass belongs to the base.
    EXPECT_EQ(Class->GetOwnProperties().Num(), 0);
}
