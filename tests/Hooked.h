#pragma once
// A test hook of the file road (FileReplacement.h) running a step of the test, taken away at scope end. Hooks take
// no state of their own, so one step at a time.
#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using THook = std::atomic<void (*)(const std::string&)>;

inline std::function<void(const std::string&)> HookStep;
inline void RunHookStep(const std::string& at)
{
    if (HookStep) HookStep(at);
}

struct THooked {
    THooked(THook& hook, std::function<void(const std::string&)> step) : THooked({&hook}, std::move(step)) {}
    // One step at the moments of several hooks, in the order the save reaches them.
    THooked(std::initializer_list<THook*> hooks, std::function<void(const std::string&)> step) : Hooks(hooks)
    {
        HookStep = std::move(step);
        for (THook* hook : Hooks) *hook = RunHookStep;
    }
    ~THooked()
    {
        for (THook* hook : Hooks) *hook = nullptr;
        HookStep = nullptr;
    }
    std::vector<THook*> Hooks;
};
