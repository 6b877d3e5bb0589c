// Types that the engine tests register the way a module does.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

UENUM(BlueprintType)
enum class ETestShape : uint8
{
    Quad,
    Triangle,
    TriangleQuad
};

USTRUCT(BlueprintType)
struct FTestQuad
{
    GENERATED_BODY()

    FTestQuad() : Center(0.f, 0.f), Radius(0.f) {}

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FVector2D Center;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float Radius;
};

USTRUCT()
struct FTestVectors
{
    GENERATED_BODY()

    TArray<FVector> Points;
};

USTRUCT()
struct FTestReference
{
    GENERATED_BODY()

    UPROPERTY()
    UObject* Target = nullptr;
};

UCLASS(config = TestConfig)
class UTestConfig : public UObject
{
    GENERATED_BODY()
public:
    UPROPERTY(EditDefaultsOnly, Config)
    FString Path = TEXT("Material'/Game/M.M'");
    UPROPERTY(EditDefaultsOnly, Config)
    int32 Width = 2000;
    UPROPERTY(EditDefaultsOnly, Config)
    bool bBarrier = true;
    UPROPERTY(EditDefaultsOnly, Config)
    float Ratio = 0.5f;
    UPROPERTY(EditDefaultsOnly, Config)
    ETestShape Shape = ETestShape::Quad;
    UPROPERTY(EditDefaultsOnly, Config)
    FString Folder = FString(TEXT("Textures/"));
};

UCLASS()
class UTestPart : public UObject
{
    GENERATED_BODY()
public:
    UPROPERTY()
    int32 Value = 0;
};

/** Built through the object-initializer constructor; makes one default subobject. */
UCLASS()
class UTestOwner : public UObject
{
    GENERATED_BODY()
public:
    explicit UTestOwner(const FObjectInitializer& ObjectInitializer);

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    UTestPart* Part = nullptr;

    const UObject* SeenObject = nullptr;
    UClass* SeenClass = nullptr;
};

/** Built through the default constructor; its base takes the initializer from FObjectInitializer::Get(). */
UCLASS()
class UTestDefaultBuilt : public UTestOwner
{
    GENERATED_BODY()
public:
    UTestDefaultBuilt();

    bool bSawItself = false;
};

/** Holds references of every kind the collector follows. */
UCLASS()
class UTestHolder : public UObject
{
    GENERATED_BODY()
public:
    UPROPERTY()
    UObject* Single = nullptr;
    UPROPERTY()
    TArray<UObject*> Many;
    UPROPERTY()
    FTestReference Nested;
    UPROPERTY()
    TSubclassOf<UObject> ClassReference;

    /** Not reflected: reported by AddReferencedObjects. */
    UObject* Hidden = nullptr;
    /** Not reflected and not reported: the collector does not see it. */
    UObject* Unseen = nullptr;

    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

    int32 GetSecret() const { return Secret; }

private:
    /** Reflected though private: the registration file is a friend. */
    UPROPERTY()
    int32 Secret = 42;
};

UCLASS()
class UTestHolderChild : public UTestHolder
{
    GENERATED_BODY()
};

UCLASS()
class UTestLibrary : public UObject
{
    GENERATED_BODY()
public:
    static void AddQuads(UObject* Target, int32 Count, TArray<FTestQuad>& Quads);

    static UObject* LastTarget;
    static int32 LastCount;
    static TArray<FTestQuad>* LastQuads;
};

/** An asset class for descriptors. */
UCLASS()
class UTestMesh : public UObject
{
    GENERATED_BODY()
public:
    UPROPERTY(EditAnywhere)
    FLinearColor Color;
    UPROPERTY(EditAnywhere)
    FVector Size;
    UPROPERTY(EditAnywhere)
    float Scale = 1.f;
    UPROPERTY(EditAnywhere)
    ETestShape Shape = ETestShape::Quad;
};

UCLASS()
class UTestPawn : public UObject
{
    GENERATED_BODY()
};

UCLASS()
class UTestCharacter : public UTestPawn
{
    GENERATED_BODY()
};

/** Runs the constructor-time finders on the paths the test sets; the class default object finds nothing. */
UCLASS()
class UTestFinderUser : public UObject
{
    GENERATED_BODY()
public:
    UTestFinderUser();

    static FString MeshPath;
    static FString PawnClassPath;

    UTestMesh* Mesh = nullptr;
    UClass* PawnClass = nullptr;
};
