#pragma once
// Qt side of accessibility, for the layer's .cpp files and its test harness.
#include <string>

class QAccessibleInterface;
class TControl;
class TWinControl;

// Lets Qt's accessibility ask our controls; done once the application exists.
void InstallControlAccessibility();
// Gives the native control inside `control` (an edit, a list) the name a reader says for the control.
void NameForAccessibility(TWinControl* control);
// The name of a Qt accessible role as DescribeAccessible's roles are named.
std::string QtAccessibleRoleName(int role);
// The windowless control an accessible child stands for, or null.
const TControl* AccessibleChildControl(const QAccessibleInterface* iface);
