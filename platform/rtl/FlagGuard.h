#pragma once
// Re-entry guards: a flag, a value or a nesting count that is always put back, also when an exception leaves the
// scope; and the closing step of something begun, run the same way.

#include <functional>
#include <utility>

// Sets a flag for the lifetime of the guard and restores its previous value afterwards, so nested guards on the same
// flag leave it set until the outermost one ends.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : FFlag(flag), FPrevious(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = FPrevious; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
    bool FPrevious;
};

// Gives a value to a field, or to a property through its setter, for the lifetime of the guard and puts the value it
// had back afterwards, also when an exception leaves the scope: "this option for one call".
template <class T>
class TValueGuard {
public:
    TValueGuard(T& field, T value) : FSet([&field](const T& v) { field = v; }), FPrevious(field)
    {
        field = std::move(value);
    }
    // A property: `previous` is what it holds now, `set` writes it.
    TValueGuard(std::function<void(const T&)> set, T previous, T value)
        : FSet(std::move(set)), FPrevious(std::move(previous))
    {
        FSet(value);
    }
    ~TValueGuard() { FSet(FPrevious); }
    TValueGuard(const TValueGuard&) = delete;
    TValueGuard& operator=(const TValueGuard&) = delete;

private:
    std::function<void(const T&)> FSet;
    T FPrevious;
};

// The guard for a property of `object` read by `get` and written by `set`.
template <class TObject, class T>
[[nodiscard]] TValueGuard<T> OptionForCall(TObject* object, T (TObject::*get)() const, void (TObject::*set)(T), T value)
{
    return TValueGuard<T>([object, set](const T& v) { (object->*set)(v); }, (object->*get)(), std::move(value));
}

// A nesting count with actions for leaving and returning to zero: "busy" states that several operations may hold at
// once, where only the first entry and the last exit are seen outside.
class TNestCount {
public:
    std::function<void()> OnFirst;  // the count leaves 0
    std::function<void()> OnLast;   // the count returns to 0

    int Count() const { return FCount; }
    bool Active() const { return FCount > 0; }

private:
    friend class TCountGuard;
    int FCount = 0;
};

// Holds one level of a TNestCount for its lifetime.
class TCountGuard {
public:
    explicit TCountGuard(TNestCount& count) : FCount(count)
    {
        // Count only once OnFirst has succeeded: a throwing OnFirst leaves no level held.
        if (FCount.FCount == 0 && FCount.OnFirst) FCount.OnFirst();
        ++FCount.FCount;
    }
    ~TCountGuard()
    {
        if (--FCount.FCount == 0 && FCount.OnLast) FCount.OnLast();
    }
    TCountGuard(const TCountGuard&) = delete;
    TCountGuard& operator=(const TCountGuard&) = delete;

private:
    TNestCount& FCount;
};

// Runs `action` when the scope ends, also when an exception leaves it: the step that closes what the scope began
// (a done notification, a swap put back). The action must not throw.
class TScopeExit {
public:
    explicit TScopeExit(std::function<void()> action) : FAction(std::move(action)) {}
    ~TScopeExit() { FAction(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    std::function<void()> FAction;
};
