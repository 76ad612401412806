#pragma once
// Every control of a window read as a screen reader reads it: each has a role, and each that a person needs to
// hear (buttons, labels, links, edits, lists, check boxes) a name.
#include "platform/ui/Controls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

inline void ExpectEveryControlReadable(TWinControl* parent, int& checked)
{
    static const std::set<std::string> named = {"push button", "check box", "radio button", "label", "link",
                                                "edit", "combo box", "list"};
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible()) continue;
        SCOPED_TRACE(c->ClassName() + " " + c->Name() + " \"" + c->Caption() + "\"");
        const TestHarness::TAccessibleView v = TestHarness::ReadAccessible(c);
        EXPECT_TRUE(v.Found);
        EXPECT_NE(v.Role, "none");
        if (named.count(v.Role)) {
            EXPECT_FALSE(v.Name.empty()) << v.Role << " without a name";
        }
        ++checked;
        if (auto* w = dynamic_cast<TWinControl*>(c)) ExpectEveryControlReadable(w, checked);
    }
}
