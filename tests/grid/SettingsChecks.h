#pragma once
// Checks shared by the tests of settings and appearance objects: a table of defaults, and one checker that
// Assign copies every property it should (and leaves alone the ones it should not).
#include "platform/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One default: a property's value after construction against the value it must have.
struct TDefault {
    const char* Name;
    int64_t Actual;
    int64_t Expected;
};

inline void CheckDefaults(const std::vector<TDefault>& defaults)
{
    for (const TDefault& d : defaults) {
        SCOPED_TRACE(d.Name);
        EXPECT_EQ(d.Actual, d.Expected);
    }
}

// One property for the Assign checker: how to give a source a value that differs from the default, and
// whether the target then holds the source's value. `Copied` false: Assign must leave the target's own value.
template <class T>
struct TAssignCase {
    const char* Name;
    std::function<void(T&)> SetOther;
    std::function<bool(const T&, const T&)> Same;
    bool Copied = true;
};

// Gives a source every value of `cases`, assigns it into a fresh target and checks each property.
template <class T>
void CheckAssignCopies(const std::function<std::unique_ptr<T>()>& make, const std::vector<TAssignCase<T>>& cases)
{
    std::unique_ptr<T> source = make();
    std::unique_ptr<T> target = make();
    for (const auto& c : cases)
        c.SetOther(*source);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(c.Same(*target, *source)) << "the new value equals the default: the case proves nothing";
    }
    target->Assign(source.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Same(*target, *source), c.Copied) << (c.Copied ? "not copied" : "copied, but must not be");
    }
}

inline bool SameFont(const TFont* a, const TFont* b)
{
    return a->Name() == b->Name() && a->Height() == b->Height() && a->Style() == b->Style() &&
           a->Color() == b->Color();
}

// A case for a property read by Getter() and written by Setter(value).
#define ASSIGN_CASE(T, Prop, value) \
    TAssignCase<T> { #Prop, [](T& o) { o.Set##Prop(value); }, [](const T& a, const T& b) { return a.Prop() == b.Prop(); } }
#define ASSIGN_KEPT(T, Prop, value)                                                                           \
    TAssignCase<T> { #Prop, [](T& o) { o.Set##Prop(value); }, [](const T& a, const T& b) { return a.Prop() == b.Prop(); }, \
                     false }
// A font property: the source's font gets another name, size, style and colour.
#define ASSIGN_FONT(T, Prop)                                                                            \
    TAssignCase<T> { #Prop,                                                                              \
                     [](T& o) {                                                                          \
                         o.Prop()->SetName("Courier New");                                              \
                         o.Prop()->SetSize(17);                                                          \
                         o.Prop()->SetStyle(fsBold | fsItalic);                                          \
                         o.Prop()->SetColor(0x123456);                                                   \
                     },                                                                                  \
                     [](const T& a, const T& b) { return SameFont(a.Prop(), b.Prop()); } }
// A bitmap property: the source's bitmap gets a size and a pixel.
#define ASSIGN_BITMAP(T, Prop)                                                                            \
    TAssignCase<T> { #Prop,                                                                                \
                     [](T& o) {                                                                            \
                         TBitmap b(3, 2);                                                                  \
                         b.Canvas()->SetPixels(1, 1, clRed);                                               \
                         o.Set##Prop(&b);                                                                  \
                     },                                                                                    \
                     [](const T& a, const T& b) {                                                          \
                         return a.Prop()->Width() == b.Prop()->Width() && a.Prop()->Height() == b.Prop()->Height(); \
                     } }
