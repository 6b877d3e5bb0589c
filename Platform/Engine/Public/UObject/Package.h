// Engine layer: UPackage, the outermost object of a group ("/Script/Tillora", "/Game/Collections/cube").
// [x] package flags
// [ ] saving, linkers, dirty state
#pragma once

#include "UObject/Object.h"

class UPackage : public UObject
{
    GENERATED_BODY()
public:
    uint32 GetPackageFlags() const { return PackageFlags; }
    void SetPackageFlags(uint32 NewFlags) { PackageFlags |= NewFlags; }
    void ClearPackageFlags(uint32 NewFlags) { PackageFlags &= ~NewFlags; }
    bool HasAnyPackageFlags(uint32 FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }

private:
    uint32 PackageFlags = PKG_None;
};
