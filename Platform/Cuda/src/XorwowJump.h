#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace fenwold::cuda::detail
{
/** The 160-bit xorshift part of an XORWOW state, v[0] to v[4]. */
using XorshiftState = std::array<std::uint32_t, 5>;

/** Advances the xorshift part by one output. */
XorshiftState xorshiftStep(const XorshiftState& state);

/**
 * Jumps of the xorshift part by count x 2^baseLog2 outputs. The step is linear over GF(2), so a jump is a 160 x 160
 * bit matrix; one matrix is kept for every hex digit value and position of count, and a jump applies one matrix per
 * non-zero digit.
 */
class XorwowJump
{
public:
    explicit XorwowJump(int baseLog2);

    XorshiftState apply(const XorshiftState& state, std::uint64_t count) const;
    /** The jump by 2^baseLog2 outputs alone, the most frequent one, from byte-wide tables. */
    XorshiftState applyOnce(const XorshiftState& state) const;

    /** A bit matrix kept as lookup tables: for each of the 40 nibbles of a state, the image of its 16 values. */
    struct Matrix
    {
        std::array<std::array<XorshiftState, 16>, 40> nibbleImages;
    };

private:
    /** The same for each of the 20 bytes of a state: the image of its 256 values. */
    struct ByteMatrix
    {
        std::array<std::array<XorshiftState, 256>, 20> byteImages;
    };

    static constexpr int digitPositions = 16;
    static constexpr int digitValues = 15;

    /** digits[position * 15 + value - 1]: the jump by value x 16^position x 2^baseLog2 outputs. */
    std::vector<Matrix> digits;
    std::unique_ptr<ByteMatrix> once;
};

/** Jumps by whole subsequences (2^67 outputs), built once per process. */
const XorwowJump& subsequenceJump();
/** Jumps by single outputs, built once per process on first use. */
const XorwowJump& outputJump();
} // namespace fenwold::cuda::detail
