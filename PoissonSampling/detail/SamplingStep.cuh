#pragma once

// The sampling step of host and GPU code: migrate a node's point, then throw candidates into its other sectors.

namespace
{
constexpr int kNoOwnSector = 5;
constexpr int kImageSectorStartDistance = 10000;

// Whole-unit candidates of one axis of a sector: first, first + 1, ..., first + count - 1, one unit inside.
struct CandidateAxis
{
    float first;
    int count;
};

__host__ __device__ inline CandidateAxis AxisOf(float a, float b)
{
    const float lo = Smaller(a, b) + 1.0f;
    return CandidateAxis{lo, TruncateToInt(((Larger(a, b) - 1.0f) - lo) + 1.0f)};
}

__host__ __device__ inline float CandidateCoordinate(CandidateAxis axis, int draw)
{
    return static_cast<float>(TruncateToInt(axis.first + static_cast<float>(draw % axis.count)));
}

// A sector narrower than 2 units on an axis holds no whole-unit candidate.
__host__ __device__ inline bool HasCandidateRoom(float2 a, float2 b)
{
    return AxisOf(a.x, b.x).count >= 1 && AxisOf(a.y, b.y).count >= 1;
}

// Host candidates: the C run time's rand().
struct RandCandidates
{
    __host__ float2 Draw(float2 first, float2 second) const { return RandomPointInRect(first, second); }
};

// GPU candidates: the thread's XORWOW state; a draw of 2^31 or more saturates as the conversion does on the GPU.
struct CurandCandidates
{
    curandStateXORWOW* state;

    __device__ float2 Draw(float2 first, float2 second) const
    {
        const int drawX = TruncateToInt(static_cast<float>(curand(state)));
        const int drawY = TruncateToInt(static_cast<float>(curand(state)));
        const float2 candidate = make_float2(CandidateCoordinate(AxisOf(first.x, second.x), drawX),
                                             CandidateCoordinate(AxisOf(first.y, second.y), drawY));
        if (!IsInRect(candidate, first, second))
        {
            printf("The generated random point is not within bounds.\n");
        }
        return candidate;
    }
};

struct UniformDistance
{
    int minDistance;

    __host__ __device__ int SectorStart() const { return minDistance; }
    __host__ __device__ int At(float2, int) const { return minDistance; }
};

// A failed lookup keeps the distance that the sector had so far.
struct ImageDistance
{
    const unsigned char* image;
    int width;
    int height;
    float4 area;
    int minDistance;
    int maxDistance;
    partitionAttributes partition;

    __host__ __device__ int SectorStart() const { return kImageSectorStartDistance; }
    __host__ __device__ int At(float2 candidate, int current) const
    {
        int distance = current;
        if (!LookUpPixelDistance(image, width, height, candidate, &distance, area, minDistance, maxDistance, partition))
        {
            printf("Getting pixel was unsuccessfull.\n");
        }
        return distance;
    }
};

// How a candidate is tested: the search of HasPointWithin, or the kernel's shortcut where that decides alike.
struct FullSearch
{
    template <class Tree> __host__ __device__ bool HasPointWithin(const Tree& tree, int, float2 p, float r) const
    {
        return HasPointWithinIn(tree, p, r);
    }
};

struct NearSearch
{
    template <class Tree> __host__ __device__ bool HasPointWithin(const Tree& tree, int grown, float2 p, float r) const
    {
        return HasPointNear(tree, grown, p, r);
    }
};

// Host candidates come from rand(): the host forms of the step instantiate this on the host only.
#ifdef __CUDACC__
#pragma nv_exec_check_disable
#endif
template <class Tree, class Search, class Candidates, class Distance>
__host__ __device__ void ThrowIntoSector(const Tree& tree, const Search& search, int slot, float2 first, float2 second,
                                         int tries, const Candidates& candidates, const Distance& distance)
{
    int r = distance.SectorStart();
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        const float2 candidate = candidates.Draw(first, second);
        r = distance.At(candidate, r);
        if (!search.HasPointWithin(tree, slot, candidate, static_cast<float>(r)))
        {
            if (!InsertInto(tree, candidate, tree.InsertionStart(slot)))
            {
                ReportAddNodeFailure();
            }
            return;
        }
    }
}

// noPointMessage is printed for a node without a point, which then throws into all four sectors.
template <class Tree, class Search, class Candidates, class Distance>
__host__ __device__ void MigrateAndThrowNode(const Tree& tree, const Search& search, int slot, int tries,
                                             const Candidates& candidates, const Distance& distance,
                                             const char* noPointMessage)
{
    const quadNode* node = tree.Node(slot);
    if (node == nullptr)
    {
        return;
    }
    int ownSector = kNoOwnSector;
    if (!MigrateIn(tree, &ownSector, slot))
    {
        printf("%s", noPointMessage);
    }
    if (ownSector > 3)
    {
        printf("sector told to skip is higher than 4 \n");
    }
    for (int sector = 0; sector < 4; ++sector)
    {
        float2 first = node->topLeft;
        float2 second = node->botRight;
        GetSectorBounds(node->topLeft, node->botRight, sector, &first, &second);
        if (sector != ownSector && HasCandidateRoom(first, second))
        {
            ThrowIntoSector(tree, search, slot, first, second, tries, candidates, distance);
        }
    }
}
} // namespace

float2 RandomPointInRect(float2 a, float2 b)
{
    if (!HasCandidateRoom(a, b))
    {
        return make_float2(0.0f, 0.0f);
    }
    const float x = CandidateCoordinate(AxisOf(a.x, b.x), rand());
    const float y = CandidateCoordinate(AxisOf(a.y, b.y), rand());
    return make_float2(x, y);
}
