// The fixed classic look: the palette, style and font every window starts with, and a control's font and colours
// applied to its native widget.
#include "platform/ui/ClassicLook_p.h"

#include "platform/graphics/Graphics_p.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

void ApplyClassicLook()
{
    // QStyleFactory::create returns null when the style is not available, and the application
    // style then stays unchanged.
    if (QStyle* style = QStyleFactory::create("Windows")) QApplication::setStyle(style);
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, TColor c) { p.setColor(role, ToQColor(c)); };
    set(QPalette::Window, clBtnFace);
    set(QPalette::WindowText, clWindowText);
    set(QPalette::Base, clWindow);
    set(QPalette::AlternateBase, clBtnFace);
    set(QPalette::Text, clWindowText);
    set(QPalette::Button, clBtnFace);
    set(QPalette::ButtonText, clBtnText);
    set(QPalette::BrightText, clWhite);
    set(QPalette::Highlight, clHighlight);
    set(QPalette::HighlightedText, clHighlightText);
    set(QPalette::Light, clBtnHighlight);
    set(QPalette::Midlight, cl3DLight);
    set(QPalette::Mid, clBtnShadow);
    set(QPalette::Dark, clBtnShadow);
    set(QPalette::Shadow, cl3DDkShadow);
    set(QPalette::ToolTipBase, clInfoBk);
    set(QPalette::ToolTipText, clInfoText);
    // setColor without a group sets every group, so the lines above fill Active, Inactive and
    // Disabled; only the Disabled text roles are then turned grey.
    p.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(clGrayText));
    QApplication::setPalette(p);
    // A default-constructed TFont supplies the application-wide font.
    TFont font;
    QApplication::setFont(ToQFont(font));
}

void ApplyFontAndColors(QWidget* w, const TControl* control, bool baseIsColor)
{
    w->setFont(ToQFont(*control->Font()));
    QPalette p = w->palette();
    const QColor text = ToQColor(control->Font()->Color());
    // Only the Active and Inactive text roles take the control's font colour, so a disabled widget
    // keeps the grey text from its starting palette.
    p.setColor(QPalette::Active, QPalette::Text, text);
    p.setColor(QPalette::Inactive, QPalette::Text, text);
    p.setColor(QPalette::Active, QPalette::WindowText, text);
    p.setColor(QPalette::Inactive, QPalette::WindowText, text);
    p.setColor(QPalette::Active, QPalette::ButtonText, text);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, text);
    // Edit-like widgets paint their text area with Base; other widgets use Window and Button as
    // their face, and both take the control colour in every group.
    if (baseIsColor) p.setColor(QPalette::Base, ToQColor(control->Color()));
    else {
        p.setColor(QPalette::Window, ToQColor(control->Color()));
        p.setColor(QPalette::Button, ToQColor(control->Color()));
    }
    w->setPalette(p);
}
