// Engine layer: TArray, a growable array on the engine allocator.
// [x] Num, Max, IsEmpty, [] with a range check, IsValidIndex, GetData, Add, AddUnique, Emplace, Append, Insert,
//     Push, Pop, Last, Top, Reserve, Reset, Empty, SetNum, SetNumZeroed, AddZeroed, AddDefaulted, Init, RemoveAt,
//     Remove, RemoveAll, Find, Contains, IndexOfByKey, FindByPredicate, ContainsByPredicate, ==, range-for
// [ ] allocator policies, heap and sort operations, serialization
#pragma once

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

// Keeps elements contiguous in one heap block whose first part holds live objects and whose rest
// is raw memory for later additions. Additions construct in the raw part through Emplace, or move
// the contents to a larger block first; removals close the gap by moving later elements down, then
// destroy the vacated tail. Changes of capacity end in MoveTo, which relocates the elements, so
// pointers, references and iterators into the array do not survive growth. Copies duplicate the
// elements, while moves and Swap hand over the block itself.
template <typename T> class TArray
{
public:
    using ElementType = T;

    TArray() = default;
    TArray(std::initializer_list<T> Items)
    {
        Reserve(static_cast<int32>(Items.size()));
        for (const T& Item : Items)
        {
            Add(Item);
        }
    }
    TArray(const T* Items, int32 Count)
    {
        Reserve(Count);
        for (int32 I = 0; I < Count; ++I)
        {
            Add(Items[I]);
        }
    }
    // The copy's capacity is the source's element count, so spare room is not carried over.
    TArray(const TArray& Other) : TArray(Other.Data, Other.ArrayNum) {}
    // The source is left null with zero counts, so its destructor does not touch the block that
    // moved here.
    TArray(TArray&& Other) noexcept
        : Data(std::exchange(Other.Data, nullptr)), ArrayNum(std::exchange(Other.ArrayNum, 0)),
          ArrayMax(std::exchange(Other.ArrayMax, 0))
    {
    }
    ~TArray()
    {
        DestroyRange(0, ArrayNum);
        FMemory::Free(Data);
    }

    TArray& operator=(const TArray& Other)
    {
        if (this != &Other)
        {
            // The copy is complete before this array changes; the swap then leaves the old
            // elements in Copy, which destroys them on return.
            TArray Copy(Other);
            Swap(Copy);
        }
        return *this;
    }
    TArray& operator=(TArray&& Other) noexcept
    {
        // Taking the contents into a temporary first makes self-assignment harmless: the array
        // empties into Moved and the swap brings everything back.
        TArray Moved(std::move(Other));
        Swap(Moved);
        return *this;
    }

    int32 Num() const { return ArrayNum; }
    int32 Max() const { return ArrayMax; }
    bool IsEmpty() const { return ArrayNum == 0; }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }
    T* GetData() { return Data; }
    const T* GetData() const { return Data; }

    T& operator[](int32 Index)
    {
        RangeCheck(Index);
        return Data[Index];
    }
    const T& operator[](int32 Index) const
    {
        RangeCheck(Index);
        return Data[Index];
    }
    // Counts back from the end: with three elements, Last(1) is index 1. On an empty array the
    // index becomes -1, which the range check catches.
    T& Last(int32 IndexFromTheEnd = 0) { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
    const T& Last(int32 IndexFromTheEnd = 0) const { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
    T& Top() { return Last(); }

    // Returns the new element's index. With spare capacity nothing moves, so existing references
    // stay valid.
    template <typename... ArgsType> int32 Emplace(ArgsType&&... Args)
    {
        if (ArrayNum < ArrayMax)
        {
            new (Data + ArrayNum) T(std::forward<ArgsType>(Args)...);
            return ArrayNum++;
        }
        // Built in the new block before the old elements move: the arguments may refer to one of them.
        const int32 NewMax = ArrayMax + ArrayMax / 2 + 4;
        T* NewData = Allocate(NewMax);
        new (NewData + ArrayNum) T(std::forward<ArgsType>(Args)...);
        MoveTo(NewData, NewMax);
        return ArrayNum++;
    }
    int32 Add(const T& Item) { return Emplace(Item); }
    int32 Add(T&& Item) { return Emplace(std::move(Item)); }
    // A linear search by ==; returns the index of the existing element when there is one.
    int32 AddUnique(const T& Item)
    {
        const int32 Index = Find(Item);
        return Index != INDEX_NONE ? Index : Add(Item);
    }
    void Push(const T& Item) { Add(Item); }
    T Pop()
    {
        T Result = std::move(Last());
        RemoveAt(ArrayNum - 1);
        return Result;
    }
    void Append(const TArray& Other)
    {
        // Reserving first means no Add in the loop reallocates, so Other may be this same array:
        // the loop's end is fixed beforehand and the contents are doubled once.
        Reserve(ArrayNum + Other.ArrayNum);
        for (const T& Item : Other)
        {
            Add(Item);
        }
    }
    int32 Insert(const T& Item, int32 Index)
    {
        check(Index >= 0 && Index <= ArrayNum);
        T Copy(Item);
        Emplace(std::move(Copy));
        // The new element sits at the end and is rotated into place: X inserted at 1 in a, b, c
        // goes from a, b, c, X to a, X, b, c. An Index equal to the old count leaves it last.
        std::rotate(Data + Index, Data + ArrayNum - 1, Data + ArrayNum);
        return Index;
    }
    int32 AddDefaulted(int32 Count = 1)
    {
        const int32 First = ArrayNum;
        for (int32 I = 0; I < Count; ++I)
        {
            // Emplace without arguments value-initializes, so plain numbers and pointers start at
            // zero.
            Emplace();
        }
        return First;
    }
    int32 AddZeroed(int32 Count = 1)
    {
        const int32 First = ArrayNum;
        Grow(ArrayNum + Count);
        FMemory::Memzero(Data + ArrayNum, sizeof(T) * Count);
        for (int32 I = 0; I < Count; ++I)
        {
            // Starts each object's lifetime over the zeroed bytes; a type whose constructor or
            // member initializers set other values ends with those instead of zeros.
            new (Data + ArrayNum + I) T{};
        }
        ArrayNum += Count;
        return First;
    }
    void Init(const T& Value, int32 Count)
    {
        // The old elements are destroyed here, before Value is read, so Value must not refer to
        // one of them.
        Empty(Count);
        for (int32 I = 0; I < Count; ++I)
        {
            Add(Value);
        }
    }
    void SetNum(int32 NewNum)
    {
        check(NewNum >= 0);
        if (NewNum > ArrayNum)
        {
            AddDefaulted(NewNum - ArrayNum);
        }
        else
        {
            RemoveAt(NewNum, ArrayNum - NewNum);
        }
    }
    void SetNumZeroed(int32 NewNum)
    {
        check(NewNum >= 0);
        if (NewNum > ArrayNum)
        {
            AddZeroed(NewNum - ArrayNum);
        }
        else
        {
            RemoveAt(NewNum, ArrayNum - NewNum);
        }
    }

    void RemoveAt(int32 Index, int32 Count = 1)
    {
        check(Count >= 0 && Index >= 0 && Index + Count <= ArrayNum);
        // Order is kept: removing 2 at index 1 from a, b, c, d, e moves d and e to indices 1 and
        // 2, then destroys slots 3 and 4. Capacity stays the same.
        std::move(Data + Index + Count, Data + ArrayNum, Data + Index);
        DestroyRange(ArrayNum - Count, ArrayNum);
        ArrayNum -= Count;
    }
    /** Removes every element equal to Item; returns how many went. */
    int32 Remove(const T& Item)
    {
        return RemoveAll([&Item](const T& Element) { return Element == Item; });
    }
    template <typename Predicate> int32 RemoveAll(Predicate Pred)
    {
        // Survivors are packed to the front in their original order; what remains behind NewEnd is
        // still constructed and has to be destroyed.
        T* NewEnd = std::remove_if(Data, Data + ArrayNum, Pred);
        const int32 Removed = static_cast<int32>(Data + ArrayNum - NewEnd);
        DestroyRange(ArrayNum - Removed, ArrayNum);
        ArrayNum -= Removed;
        return Removed;
    }
    /** Keeps the allocation. */
    void Reset() { RemoveAt(0, ArrayNum); }
    // Leaves a capacity of exactly Slack, shrinking if needed; the default of 0 gives up the
    // block.
    void Empty(int32 Slack = 0)
    {
        Reset();
        if (ArrayMax != Slack)
        {
            Reallocate(Slack);
        }
    }
    // Grows to exactly Number, without the extra room Emplace and Grow add, and never shrinks.
    void Reserve(int32 Number)
    {
        if (Number > ArrayMax)
        {
            Reallocate(Number);
        }
    }

    int32 Find(const T& Item) const
    {
        const T* Found = std::find(Data, Data + ArrayNum, Item);
        return Found == Data + ArrayNum ? INDEX_NONE : static_cast<int32>(Found - Data);
    }
    // Index is written even on a miss, when it becomes INDEX_NONE.
    bool Find(const T& Item, int32& Index) const
    {
        Index = Find(Item);
        return Index != INDEX_NONE;
    }
    // KeyType can differ from T, as long as an element can be compared to it with ==.
    template <typename KeyType> int32 IndexOfByKey(const KeyType& Key) const
    {
        for (int32 I = 0; I < ArrayNum; ++I)
        {
            if (Data[I] == Key)
            {
                return I;
            }
        }
        return INDEX_NONE;
    }
    template <typename KeyType> bool Contains(const KeyType& Key) const { return IndexOfByKey(Key) != INDEX_NONE; }
    template <typename Predicate> T* FindByPredicate(Predicate Pred)
    {
        T* Found = std::find_if(Data, Data + ArrayNum, Pred);
        return Found == Data + ArrayNum ? nullptr : Found;
    }
    template <typename Predicate> bool ContainsByPredicate(Predicate Pred) const
    {
        return std::find_if(Data, Data + ArrayNum, Pred) != Data + ArrayNum;
    }

    friend bool operator==(const TArray& Lhs, const TArray& Rhs)
    {
        // The counts are compared first because std::equal reads as many elements from Rhs as Lhs
        // has.
        return Lhs.ArrayNum == Rhs.ArrayNum && std::equal(Lhs.Data, Lhs.Data + Lhs.ArrayNum, Rhs.Data);
    }
    friend bool operator!=(const TArray& Lhs, const TArray& Rhs) { return !(Lhs == Rhs); }

    T* begin() { return Data; }
    T* end() { return Data + ArrayNum; }
    const T* begin() const { return Data; }
    const T* end() const { return Data + ArrayNum; }

    void Swap(TArray& Other) noexcept
    {
        std::swap(Data, Other.Data);
        std::swap(ArrayNum, Other.ArrayNum);
        std::swap(ArrayMax, Other.ArrayMax);
    }

private:
    void RangeCheck(int32 Index) const
    {
        checkf(Index >= 0 && Index < ArrayNum, TEXT("Array index out of bounds: %d from an array of size %d"), Index,
               ArrayNum);
    }

    // Destroys the half-open range From to To but leaves ArrayNum alone; callers that keep the
    // array adjust it themselves.
    void DestroyRange(int32 From, int32 To)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
        {
            for (int32 I = From; I < To; ++I)
            {
                Data[I].~T();
            }
        }
    }

    void Grow(int32 Needed)
    {
        if (Needed > ArrayMax)
        {
            // Takes the larger of the need and the usual growth step: from capacity 10, needing 12
            // gives 19, while needing 50 gives 50.
            Reallocate(std::max(Needed, ArrayMax + ArrayMax / 2 + 4));
        }
    }

    static T* Allocate(int32 Count)
    {
        return Count ? static_cast<T*>(FMemory::Malloc(sizeof(T) * Count, alignof(T))) : nullptr;
    }

    // NewData must have room for ArrayNum elements. Slots from ArrayNum on are not touched, which
    // lets Emplace construct its new element there beforehand.
    void MoveTo(T* NewData, int32 NewMax)
    {
        for (int32 I = 0; I < ArrayNum; ++I)
        {
            new (NewData + I) T(std::move(Data[I]));
            Data[I].~T();
        }
        FMemory::Free(Data);
        Data = NewData;
        ArrayMax = NewMax;
    }

    void Reallocate(int32 NewMax)
    {
        // A request below the current count is raised to it, so reallocating cannot drop elements.
        NewMax = std::max(NewMax, ArrayNum);
        MoveTo(Allocate(NewMax), NewMax);
    }

    // Null while the capacity is 0.
    T* Data = nullptr;
    // Slots below ArrayNum hold constructed objects; those from there up to ArrayMax are raw
    // memory, to be filled by placement new and not by assignment.
    int32 ArrayNum = 0;
    int32 ArrayMax = 0;
};
