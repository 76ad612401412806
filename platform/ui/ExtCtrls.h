#pragma once
// Timer, panel, bevel and image.
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Calls OnTimer every Interval milliseconds on the window thread, also inside nested message loops.
// Enabling an enabled timer keeps its running wait; a new Interval starts a fresh one.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    std::string ClassName() const override { return "TTimer"; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);

    TNotifyEvent OnTimer;

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    bool FEnabled = true;
    unsigned FInterval = 1000;
};

using TBevelWidth = int;

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);
    std::string ClassName() const override { return "TPanel"; }

    // The panel's own bevels, painted inside its client area; they hide the window's frame bevels of the same
    // names, as the panel of the class library does.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    bool BorderSingle() const { return FBorderSingle; }
    void SetBorderSingle(bool value);  // the single-line border style
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& rect) override;
    void Dispatch(TMessage& message) override;
    void CMTextChanged(TMessage& m);

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    bool FBorderSingle = false;
    TAlignment FAlignment = taCenter;
    bool FParentBackground = false;
    bool FShowCaption = true;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    std::string ClassName() const override { return "TBevel"; }
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// A picture on the parent: stretched, centred or at its natural size.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    std::string ClassName() const override { return "TImage"; }
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* value) { FPicture->Assign(value); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged();
    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};

enum TSysLinkType { sltURL, sltID };
using TSysLinkEvent = std::function<void(TObject* Sender, const std::string& Link, TSysLinkType LinkType)>;

// Text with links written as <a href="target">text</a>; clicking a link reports its target (or, without href,
// its id or text).
class TLinkLabel : public TCustomControl {
public:
    explicit TLinkLabel(TComponent* AOwner);
    std::string ClassName() const override { return "TLinkLabel"; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // The caption as shown, links without their markup.
    std::string DisplayText() const;

    TSysLinkEvent OnLinkClick;

    struct TRun {
        std::string Text;
        std::string Link;  // empty: plain text
        bool IsLink = false;
        TRect Bounds;      // where it is drawn, set by painting and sizing
    };

protected:
    void Paint() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    void CMTextOrFontChanged(TMessage& m);

private:
    void Layout();
    std::vector<TRun> FRuns;
    bool FAutoSize = true;
};

// The runs of a link label's caption.
std::vector<TLinkLabel::TRun> ParseLinkText(const std::string& caption);
