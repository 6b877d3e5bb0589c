// Engine layer: ULandscapeHeightfieldCollisionComponent, the blocking surface of a landscape.
// [x] a height field read from a PNG height map (16-bit grey as it is, 8-bit grey widened), placed at the
//     component's location and scale, re-read when the component moves or scales; the surface blocks traces from
//     above, with the triangle's normal
// [ ] rotation (ignored, with a warning), holes, physical materials, several components per landscape
#pragma once

#include "Components/PrimitiveComponent.h"

#include <memory>

namespace fenwold::engine
{
class HeightField;
}

class ULandscapeHeightfieldCollisionComponent : public UPrimitiveComponent
{
    GENERATED_BODY()
public:
    ULandscapeHeightfieldCollisionComponent();
    explicit ULandscapeHeightfieldCollisionComponent(const FObjectInitializer& ObjectInitializer);
    ~ULandscapeHeightfieldCollisionComponent() override;

    /** Reads the height map PNG at File; false, after a warning on LogLandscape, when it cannot (the surface there
     *  was before is then gone). */
    bool LoadHeightMap(const FString& File);
    /** No surface any more. */
    void ClearHeightMap();
    /** The surface, or null before a height map was read. */
    const fenwold::engine::HeightField* GetHeightField() const { return HeightField.get(); }

protected:
    std::vector<uint32> AddCollisionShapes(fenwold::engine::FWorldCollision& Collision) const override;
    void OnUpdateTransform() override;

private:
    void ShapeChanged();

    std::shared_ptr<const fenwold::engine::HeightField> HeightField;
    FString HeightMapFile;
};
