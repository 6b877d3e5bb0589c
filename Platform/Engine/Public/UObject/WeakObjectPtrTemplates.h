// Engine layer: TWeakObjectPtr, the typed form of FWeakObjectPtr.
// [x] from T* (or a derived type), Get, IsValid, IsStale, Reset, ->, *, bool test, comparison with pointers
// [ ] hashing, thread-safe tests
#pragma once

#include "UObject/WeakObjectPtr.h"

#include <type_traits>

// The reference itself is untyped: an FWeakObjectPtr does the tracking, and this class adds T at
// compile time. The requires clauses let in only pointers convertible to T*, and Get relies on
// that when it casts the UObject back down to T.
template <class T> class TWeakObjectPtr
{
public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> TWeakObjectPtr(U* Object) : Weak(static_cast<const UObject*>(Object)) {}
    // Copies the stored reference without resolving it, so a stale source gives a stale copy.
    template <class U>
    requires std::is_convertible_v<U*, T*> TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.Weak) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> TWeakObjectPtr& operator=(U* Object)
    {
        Weak = static_cast<const UObject*>(Object);
        return *this;
    }
    void Reset() { Weak.Reset(); }

    T* Get(bool bEvenIfPendingKill = false) const { return static_cast<T*>(Weak.Get(bEvenIfPendingKill)); }
    bool IsValid(bool bEvenIfPendingKill = false) const { return Weak.IsValid(bEvenIfPendingKill); }
    bool IsStale(bool bIncludingIfPendingKill = true) const { return Weak.IsStale(bIncludingIfPendingKill); }
    bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
    explicit operator bool() const { return IsValid(); }
    // Get gives null once the object is gone or pending kill, so -> and * need a successful
    // IsValid or bool test first.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Two references that both resolve to nothing are equal, even if they were set to different
    // objects.
    friend bool operator==(const TWeakObjectPtr& A, const TWeakObjectPtr& B) { return A.Weak == B.Weak; }
    friend bool operator!=(const TWeakObjectPtr& A, const TWeakObjectPtr& B) { return A.Weak != B.Weak; }
    friend bool operator==(const TWeakObjectPtr& A, const T* B) { return A.Get() == B; }
    friend bool operator!=(const TWeakObjectPtr& A, const T* B) { return A.Get() != B; }

private:
    // Lets the converting constructor read Weak in a TWeakObjectPtr of another type.
    template <class> friend class TWeakObjectPtr;

    FWeakObjectPtr Weak;
};
