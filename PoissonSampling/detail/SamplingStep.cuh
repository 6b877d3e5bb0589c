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
    // ceil(2^64 / count), for the remainder of a draw by count without a division.
    unsigned long long reciprocal;
};

__host__ __device__ inline CandidateAxis AxisOf(float a, float b)
{
    const float lo = Smaller(a, b) + 1.0f;
    const int count = TruncateToInt(((Larger(a, b) - 1.0f) - lo) + 1.0f);
    const unsigned long long reciprocal = count >= 1 ? ~0ull / static_cast<unsigned long long>(count) + 1 : 0;
    return CandidateAxis{lo, count, reciprocal};
}

__host__ __device__ inline unsigned long long HighHalfOfProduct(unsigned long long a, unsigned long long b)
{
#ifdef __CUDA_ARCH__
    return __umul64hi(a, b);
#else
    return static_cast<unsigned long long>((static_cast<unsigned __int128>(a) * b) >> 64);
#endif
}

// draw % count for a draw of 0 or more (Lemire's remainder by multiplication, exact for every 32-bit draw).
__host__ __device__ inline int Remainder(int draw, const CandidateAxis& axis)
{
    const unsigned long long fraction = axis.reciprocal * static_cast<unsigned long long>(draw);
    return static_cast<int>(HighHalfOfProduct(fraction, static_cast<unsigned long long>(axis.count)));
}

__host__ __device__ inline float CandidateCoordinate(const CandidateAxis& axis, int draw)
{
    return static_cast<float>(TruncateToInt(axis.first + static_cast<float>(Remainder(draw, axis))));
}

// The rectangle of a sector and the whole-unit candidates in it.
struct SectorLattice
{
    float2 first;
    float2 second;
    CandidateAxis x;
    CandidateAxis y;
};

__host__ __device__ inline SectorLattice LatticeOf(float2 first, float2 second)
{
    return SectorLattice{first, second, AxisOf(first.x, second.x), AxisOf(first.y, second.y)};
}

// A sector narrower than 2 units on an axis holds no whole-unit candidate.
__host__ __device__ inline bool HasCandidateRoom(const SectorLattice& sector)
{
    return sector.x.count >= 1 && sector.y.count >= 1;
}

// Host candidates: the C run time's rand(), x first.
struct RandCandidates
{
    __host__ float2 Draw(const SectorLattice& sector) const
    {
        const float x = CandidateCoordinate(sector.x, rand());
        const float y = CandidateCoordinate(sector.y, rand());
        return make_float2(x, y);
    }
};

// GPU candidates: the thread's XORWOW state; a draw of 2^31 or more saturates as the conversion does on the GPU.
struct CurandCandidates
{
    curandStateXORWOW* state;

    __device__ float2 Draw(const SectorLattice& sector) const
    {
        const int drawX = TruncateToInt(static_cast<float>(curand(state)));
        const int drawY = TruncateToInt(static_cast<float>(curand(state)));
        const float2 candidate =
            make_float2(CandidateCoordinate(sector.x, drawX), CandidateCoordinate(sector.y, drawY));
        if (!IsInRect(candidate, sector.first, sector.second))
        {
            printf("The generated random point is not within bounds.\n");
        }
        return candidate;
    }
};

struct UniformDistance
{
    static constexpr bool kFixed = true;
    int minDistance;

    __host__ __device__ int SectorStart() const { return minDistance; }
    __host__ __device__ int At(float2, int) const { return minDistance; }
};

// A failed lookup keeps the distance that the sector had so far.
struct ImageDistance
{
    static constexpr bool kFixed = false;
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

// How a candidate is tested: the search of HasPointWithin, or the kernel's shortcuts where that decides alike.
// Prepare runs once the grown node's point has gone down, Added after each insertion below it.
struct FullSearch
{
    template <class Tree> __host__ __device__ void Prepare(const Tree&, int, int) {}
    template <class Tree> __host__ __device__ void Added(const Tree&, int) {}
    template <class Tree> __host__ __device__ bool HasPointWithin(const Tree& tree, int, float2 p, float r) const
    {
        return HasPointWithinIn(tree, p, r);
    }
};

struct NearSearch
{
    template <class Tree> __host__ __device__ void Prepare(const Tree&, int, int) {}
    template <class Tree> __host__ __device__ void Added(const Tree&, int) {}
    template <class Tree> __host__ __device__ bool HasPointWithin(const Tree& tree, int grown, float2 p, float r) const
    {
        return AnyPointNear(tree, grown, p, r);
    }
};

struct ListedSearch
{
    NearList list;

    template <class Tree> __host__ __device__ void Prepare(const Tree& tree, int grown, int r)
    {
        MakeNearList(tree, grown, static_cast<float>(r), &list);
    }
    template <class Tree> __host__ __device__ void Added(const Tree& tree, int grown)
    {
        list.complete = list.complete && ListOwnChildren(tree.Node(grown), &list);
    }
    template <class Tree> __host__ __device__ bool HasPointWithin(const Tree& tree, int grown, float2 p, float r) const
    {
        return HasListed(tree, list, grown, p, r);
    }
};

// Host candidates come from rand(): the host forms of the step instantiate this on the host only.
#ifdef __CUDACC__
#pragma nv_exec_check_disable
#endif
template <class Tree, class Search, class Candidates, class Distance>
__host__ __device__ void ThrowIntoSector(const Tree& tree, Search& search, int slot, const SectorLattice& sector,
                                         int tries, const Candidates& candidates, const Distance& distance)
{
    int r = distance.SectorStart();
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        const float2 candidate = candidates.Draw(sector);
        r = distance.At(candidate, r);
        if (!search.HasPointWithin(tree, slot, candidate, static_cast<float>(r)))
        {
            if (!InsertInto(tree, candidate, tree.InsertionStart(slot)))
            {
                ReportAddNodeFailure();
            }
            search.Added(tree, slot);
            return;
        }
    }
}

// noPointMessage is printed for a node without a point, which then throws into all four sectors.
template <class Tree, class Search, class Candidates, class Distance>
__host__ __device__ void MigrateAndThrowNode(const Tree& tree, Search& search, int slot, int tries,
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
    search.Prepare(tree, slot, distance.SectorStart());
    for (int sector = 0; sector < 4; ++sector)
    {
        float2 first = node->topLeft;
        float2 second = node->botRight;
        GetSectorBounds(node->topLeft, node->botRight, sector, &first, &second);
        const SectorLattice lattice = LatticeOf(first, second);
        if (sector != ownSector && HasCandidateRoom(lattice))
        {
            ThrowIntoSector(tree, search, slot, lattice, tries, candidates, distance);
        }
    }
}
} // namespace

float2 RandomPointInRect(float2 a, float2 b)
{
    const SectorLattice lattice = LatticeOf(a, b);
    if (!HasCandidateRoom(lattice))
    {
        return make_float2(0.0f, 0.0f);
    }
    return RandCandidates{}.Draw(lattice);
}
