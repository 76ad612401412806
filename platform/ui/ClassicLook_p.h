#pragma once
// The classic look applied to Qt, for the .cpp files of platform/ui only.
class QWidget;
class TControl;

// Applies the fixed classic palette, style and font to the application.
void ApplyClassicLook();
// Font and colours of a control applied to a native widget (`baseIsColor`: the control's colour fills the
// widget's text area, as an edit's does, rather than its face).
void ApplyFontAndColors(QWidget* w, const TControl* control, bool baseIsColor);
