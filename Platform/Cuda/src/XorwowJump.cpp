/*
 * Moves an xorshift state forward by very large output counts without stepping through them. The
 * single step is turned into a bit matrix, squared until it covers the base distance, and the
 * constructor tabulates its multiples. apply() then multiplies the state by one matrix per
 * non-zero hex digit of the count, while applyOnce() reads wider tables for a single jump.
 */
#include "XorwowJump.h"

#include <bit>

namespace fenwold::cuda::detail
{
namespace
{
using Matrix = XorwowJump::Matrix;
using Columns = std::array<XorshiftState, 160>;

constexpr int subsequenceLog2 = 67;

void xorInto(XorshiftState& target, const XorshiftState& value)
{
    for (std::size_t i = 0; i < target.size(); ++i)
    {
        target[i] ^= value[i];
    }
}

// The product is the XOR of one stored image per nibble, 40 lookups in all. Nibble 2 of word 1,
// for example, selects table 10.
XorshiftState multiply(const Matrix& matrix, const XorshiftState& state)
{
    XorshiftState result{};
    for (std::size_t word = 0; word < state.size(); ++word)
    {
        for (std::size_t nibble = 0; nibble < 8; ++nibble)
        {
            xorInto(result, matrix.nibbleImages[word * 8 + nibble][(state[word] >> (4 * nibble)) & 15u]);
        }
    }
    return result;
}

/** The image of state bit 32 x word + b, for b below 32. */
const XorshiftState& column(const Matrix& matrix, std::size_t bit)
{
    return matrix.nibbleImages[bit / 4][1u << (bit % 4)];
}

Matrix fromColumns(const Columns& columns)
{
    Matrix matrix;
    for (std::size_t nibble = 0; nibble < matrix.nibbleImages.size(); ++nibble)
    {
        auto& images = matrix.nibbleImages[nibble];
        images[0] = XorshiftState{};
        for (unsigned int value = 1; value < 16; ++value)
        {
            // Clearing the lowest set bit gives a smaller value whose image is already filled, so
            // one XOR completes each entry. For value 6 that is images[4] XOR the column of the
            // nibble's bit 1.
            images[value] = images[value & (value - 1)];
            xorInto(images[value], columns[nibble * 4 + static_cast<std::size_t>(std::countr_zero(value))]);
        }
    }
    return matrix;
}

/** first after second: the jump by both. */
Matrix multiply(const Matrix& first, const Matrix& second)
{
    Columns columns;
    for (std::size_t bit = 0; bit < columns.size(); ++bit)
    {
        // Column i of a product is the first matrix applied to column i of the second.
        columns[bit] = multiply(first, column(second, bit));
    }
    return fromColumns(columns);
}

Matrix stepMatrix()
{
    Columns columns;
    for (std::size_t bit = 0; bit < columns.size(); ++bit)
    {
        XorshiftState unit{};
        unit[bit / 32] = 1u << (bit % 32);
        // A linear map is fixed by its results for the single-bit states, so these 160 steps
        // describe it fully.
        columns[bit] = xorshiftStep(unit);
    }
    return fromColumns(columns);
}
} // namespace

XorshiftState xorshiftStep(const XorshiftState& state)
{
    // Only shifts and XORs may appear in the step; an addition with carries would break the
    // linearity the matrices depend on.
    const std::uint32_t t = state[0] ^ (state[0] >> 2);
    return XorshiftState{state[1], state[2], state[3], state[4], (state[4] ^ (state[4] << 4)) ^ (t ^ (t << 1))};
}

XorwowJump::XorwowJump(int baseLog2)
{
    Matrix power = stepMatrix();
    for (int i = 0; i < baseLog2; ++i)
    {
        // Each squaring doubles the distance, so 67 rounds give 2^67 steps and 0 rounds leave a
        // single step.
        power = multiply(power, power);
    }
    once = std::make_unique<ByteMatrix>();
    for (std::size_t byte = 0; byte < once->byteImages.size(); ++byte)
    {
        for (unsigned int value = 0; value < 256; ++value)
        {
            // Byte value 0xA3 combines entry 3 of the low nibble's table with entry 10 of the high
            // nibble's.
            XorshiftState image = power.nibbleImages[2 * byte][value & 15u];
            xorInto(image, power.nibbleImages[2 * byte + 1][value >> 4]);
            once->byteImages[byte][value] = image;
        }
    }
    digits.reserve(digitPositions * digitValues);
    for (int position = 0; position < digitPositions; ++position)
    {
        digits.push_back(power);
        for (int value = 2; value <= digitValues; ++value)
        {
            digits.push_back(multiply(digits.back(), power));
        }
        if (position + 1 < digitPositions)
        {
            // The 15th multiple times the first is the 16th, which is the unit of the next hex
            // digit.
            power = multiply(digits.back(), power);
        }
    }
}

XorshiftState XorwowJump::apply(const XorshiftState& state, std::uint64_t count) const
{
    XorshiftState result = state;
    for (int position = 0; position < digitPositions; ++position)
    {
        const auto value = static_cast<int>((count >> (4 * position)) & 15u);
        if (value != 0)
        {
            // Powers of one matrix commute, so the digit order does not matter. Count 0x21 uses
            // digits[0], then digits[16]; count 0 returns the state unchanged.
            result = multiply(digits[static_cast<std::size_t>(position * digitValues + value - 1)], result);
        }
    }
    return result;
}

XorshiftState XorwowJump::applyOnce(const XorshiftState& state) const
{
    const ByteMatrix& matrix = *once;
    XorshiftState result{};
    for (std::size_t word = 0; word < state.size(); ++word)
    {
        for (std::size_t byte = 0; byte < 4; ++byte)
        {
            xorInto(result, matrix.byteImages[word * 4 + byte][(state[word] >> (8 * byte)) & 255u]);
        }
    }
    return result;
}

const XorwowJump& subsequenceJump()
{
    // A function-local static is initialized under a lock, so concurrent first callers wait for
    // one build.
    static const XorwowJump jump(subsequenceLog2);
    return jump;
}

const XorwowJump& outputJump()
{
    static const XorwowJump jump(0);
    return jump;
}
} // namespace fenwold::cuda::detail
