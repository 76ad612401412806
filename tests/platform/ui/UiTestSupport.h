#pragma once
// Shared set-up of the window layer's tests: an offscreen application and a form that goes with each test.
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetCaption("Test");
        Form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override
    {
        delete Form;
        TestHarness::MouseLeave();
        TestHarness::ProcessEvents();
    }
    static std::string OutputPath(const std::string& name) { return std::string(CORVANE_TEST_OUTPUT) + "/ui/" + name; }

    TForm* Form = nullptr;
};
