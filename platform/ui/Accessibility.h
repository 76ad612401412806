#pragma once
// What assistive technology (a screen reader) reads of a control: its role, name, value and state. The layer
// describes its own controls and, by their class names, buttons, check boxes and lists of other kinds; a control
// that keeps a state the layer cannot see (a check box that paints itself) describes itself through a describer.
#include <functional>
#include <string>
#include <vector>

class TControl;

enum TAccessibleRole {
    arNone, arWindow, arDialog, arPane, arGroup, arPushButton, arCheckBox, arRadioButton, arStaticText, arLink,
    arEdit, arComboBox, arList, arListItem, arTable, arProgressBar, arSlider, arSpinBox, arPageTabList, arStatusBar,
    arToolTip, arGraphic, arSeparator
};

struct TAccessibleInfo {
    TAccessibleRole Role = arNone;
    std::string Name;
    std::string Value;
    bool Checkable = false;
    bool Checked = false;
    std::vector<std::string> Items;  // a list's or combo box's items
    int ItemIndex = -1;              // the selected one, -1 for none
};

// Fills `info` for controls it knows and answers true; the layer's own description fills the rest.
using TAccessibleDescriber = std::function<bool(const TControl* control, TAccessibleInfo& info)>;
void RegisterAccessibleDescriber(TAccessibleDescriber describer);

// The description of a control as assistive technology gets it.
TAccessibleInfo DescribeAccessible(const TControl* control);
// The name of a role as people say it ("push button", "edit"...).
std::string AccessibleRoleName(TAccessibleRole role);
