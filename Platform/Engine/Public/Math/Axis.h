// Engine layer: axis names.
// [x] EAxis::None, X, Y, Z
#pragma once

namespace EAxis
{
enum Type
{
    None,
    X,
    Y,
    Z,
};
}
