/*
 * Deletes PlatformData with the texture that owns it; null is allowed.
 */
#include "Engine/Texture2D.h"

UTexture2D::~UTexture2D()
{
    delete PlatformData;
}
