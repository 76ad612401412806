#pragma once
// The grid's light-weight push button (its search bar uses it): windowless and drawn by itself, flat with
// hot-tracking, optional two-colour gradients and rounded corners, a drop-down part, glyphs per state with a
// grey shade while hovered, groups of which one is down, a check style and seven colour presets.
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <memory>
#include <string>

enum TVexGridButtonStyle { tasButton, tasCheck };

class TVexGridButton;

// Binds a button to an action's caption, checked state and group index, each only while the button still
// shows the action's value (a button whose caption was changed by hand keeps it).
class TVexGridButtonActionLink {
public:
    explicit TVexGridButtonActionLink(TVexGridButton* client) { AssignClient(client); }
    void AssignClient(TVexGridButton* client) { FClient = client; }
    TVexGridButton* Client() const { return FClient; }
    // The action the values are compared with, as last seen by the link.
    void SetAction(TCustomAction* action);
    TCustomAction* Action() const { return FAction; }

    bool IsCaptionLinked() const;
    bool IsCheckedLinked() const;
    bool IsGroupIndexLinked() const;
    void SetCaption(const std::string& value);
    void SetChecked(bool value);
    void SetGroupIndex(int value);
    // The action changed: each linked value follows it; then the link remembers the new values.
    void Update();

private:
    TVexGridButton* FClient = nullptr;
    TCustomAction* FAction = nullptr;
    std::string FCaption;
    bool FChecked = false;
    int FGroupIndex = 0;
};

class TVexGridButton : public TGraphicControl {
public:
    explicit TVexGridButton(TComponent* AOwner);
    ~TVexGridButton() override;
    std::string ClassName() const override { return "TVexGridButton"; }

    // ---- Behaviour
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    TVexGridButtonStyle Style() const { return FStyle; }
    void SetStyle(TVexGridButtonStyle value);
    bool DropDownButton() const { return FDropDownButton; }
    void SetDropDownButton(bool value);
    TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* value);
    TButtonState State() const { return FState; }

    // ---- Look
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool Rounded() const { return FRounded; }
    void SetRounded(bool value);
    bool Shaded() const { return FShaded; }
    void SetShaded(bool value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value);
    bool Transparent() const { return FTransparent; }  // kept for stored forms; drawing does not read it
    void SetTransparent(bool value) { FTransparent = value; }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);  // -1 centres; below -1 is ignored
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value);
    TColor ColorHot() const { return FColorHot; }
    void SetColorHot(TColor value) { FColorHot = value; }
    TColor ColorHotTo() const { return FColorHotTo; }
    void SetColorHotTo(TColor value) { FColorHotTo = value; }
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor value) { FColorDown = value; }
    TColor ColorDownTo() const { return FColorDownTo; }
    void SetColorDownTo(TColor value) { FColorDownTo = value; }
    TColor ColorChecked() const { return FColorChecked; }
    void SetColorChecked(TColor value);
    TColor ColorCheckedTo() const { return FColorCheckedTo; }
    void SetColorCheckedTo(TColor value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    TColor BorderDownColor() const { return FBorderDownColor; }
    void SetBorderDownColor(TColor value) { FBorderDownColor = value; }
    TColor BorderHotColor() const { return FBorderHotColor; }
    void SetBorderHotColor(TColor value) { FBorderHotColor = value; }
    // The last preset applied (0 .. 6); writing applies one, other numbers change nothing.
    int Look() const { return FLook; }
    void SetLook(int value);
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool value);
    bool AutoXPStyle() const { return FAutoXPStyle; }
    void SetAutoXPStyle(bool value) { FAutoXPStyle = value; }
    // Follows the Windows XP colour scheme: blue, olive and silver get looks 2, 3 and 4, anything else look 1.
    void ThemeAdapt();

    // ---- Glyphs (copied into the button's own bitmaps)
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* value);  // also makes the grey disabled glyph while GlyphDisabled is empty
    TBitmap* GlyphHot() const { return FGlyphHot.get(); }
    void SetGlyphHot(const TBitmap* value);
    TBitmap* GlyphDown() const { return FGlyphDown.get(); }
    void SetGlyphDown(const TBitmap* value);
    TBitmap* GlyphDisabled() const { return FGlyphDisabled.get(); }
    void SetGlyphDisabled(const TBitmap* value);
    TBitmap* GlyphShade() const { return FGlyphShade.get(); }

    bool MouseInControl() const { return FMouseInControl; }
    TVexGridButtonActionLink* ActionLink() const { return FActionLink.get(); }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnDropDown;

    void Click() override;
    void DblClick() override;
    void Loaded() override;
    void ActionChange(TObject* Sender, bool CheckDefaults) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

private:
    void UpdateExclusive();
    void UpdateTracking();
    void CreateShadeGlyph();
    void CMButtonPressed(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMDialogChar(TMessage& m);
    bool Inside(int X, int Y) const { return X >= 0 && X < FWidth && Y >= 0 && Y <= FHeight; }
    bool Designing() const { return HasState(csDesigning); }
    void DrawContent(TRect r, TPoint offset, TButtonState state);

    bool FIsComCtl6 = false;
    int FGroupIndex = 0;
    std::unique_ptr<TBitmap> FGlyph;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeftSB;
    int FSpacing = 4;
    bool FTransparent = true;
    int FMargin = -1;
    bool FFlat = true;
    bool FMouseInControl = false;
    TColor FColorTo = clNone;
    TColor FColorHot = 0xCAC7C7;
    TColor FColorHotTo = clNone;
    TColor FColorDown = 0xD8D3D2;
    TColor FColorDownTo = clNone;
    TColor FBorderColor = clNone;
    TColor FBorderDownColor = clNone;
    TColor FBorderHotColor = clNone;
    std::unique_ptr<TBitmap> FGlyphDisabled;
    std::unique_ptr<TBitmap> FGlyphHot;
    std::unique_ptr<TBitmap> FGlyphDown;
    std::unique_ptr<TBitmap> FGlyphShade;
    bool FShaded = true;
    TColor FColorChecked = clGray;
    TColor FColorCheckedTo = clNone;
    TVexGridButtonStyle FStyle = tasButton;
    int FLook = 0;
    bool FRounded = false;
    bool FDropDownButton = false;
    bool FAutoThemeAdapt = false;
    bool FAutoXPStyle = false;
    TPopupMenu* FDropDownMenu = nullptr;
    bool FShowCaption = true;
    TButtonState FState = bsUp;
    std::unique_ptr<TVexGridButtonActionLink> FActionLink;
};

// The Windows XP colour scheme by its exact name: 1 "NormalColor", 2 "HomeStead", 3 "Metallic"; 0 without
// visual styles or for any other name.
int CurrentXPColorScheme();

// Steps bands from FromColor to ToColor (top to bottom, or left to right when Horizontal), then a frame in
// BorderColor unless it is clNone.
void DrawButtonGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, TColor BorderColor, int Steps,
                        const TRect& Rect, bool Horizontal);
