/*
 * Gives AInfo its constructors, which only pass the initializer on to AActor.
 */
#include "GameFramework/Info.h"

AInfo::AInfo() : AInfo(FObjectInitializer::Get()) {}

AInfo::AInfo(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer) {}
