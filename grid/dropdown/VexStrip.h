#pragma once
// The header and footer strips of a drop-down's popup: a gradient with a border, an image, a mark-up caption
// and one button per item of the appearance. Each strip draws from its own copy of the drop-down's appearance,
// taken again whenever the popup is set up. The popup form creates and owns them; they own their buttons.
#include "grid/dropdown/DbgList.h"
#include "grid/dropdown/HeaderFooterAppearance.h"
#include "grid/dropdown/VexButton.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class TVexCustomDropDown;
using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect)>;
using TGetTextEvent = std::function<void(TObject* Sender, std::string& Text)>;

// What the header and the footer share; TAppearance is THeaderAppearance or TFooterAppearance.
template <class TAppearance>
class TVexStrip : public TCustomControl {
public:
    using TButtons = std::remove_pointer_t<decltype(std::declval<TAppearance>().Buttons())>;
    static constexpr bool IsFooter = std::is_same_v<TAppearance, TFooterAppearance>;

    explicit TVexStrip(TComponent* AOwner);
    ~TVexStrip() override;

    TAppearance* Appearance() const { return FAppearance.get(); }
    void SetAppearance(const TAppearance* value) { FAppearance->Assign(value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TVexCustomDropDown* VexDropDown() const { return FVexDropDown; }
    // Binds the strip to `dropDown`: its images and a fresh copy of its header (footer) appearance.
    void SetVexDropDown(TVexCustomDropDown* dropDown);
    // The bound drop-down's button items, or null.
    TButtons* Buttons() const;
    void UpdateButtons();
    int ButtonCount() const { return FButtonList.Count(); }
    TVexButton* ButtonAt(int index) const { return static_cast<TVexButton*>(FButtonList.GetItemsEx(index)); }
    // Where the buttons go: the client area less 2 pixels, 3 under a header, 14 right of a footer's grip.
    TRect GetButtonRect() const;
    int GetButtonAreaHeight() const { return GetButtonRect().Height(); }
    // The caption's room ends 2 pixels before the last button; (-1, -1, -1, -1) without buttons.
    TRect GetCaptionRect() const;

    TDrawBackGroundEvent OnDrawBackGround;  // replaces all painting when set
    TGetTextEvent OnGetText;                // may change the caption before it is drawn

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& message) override;
    void Paint() override;
    virtual void CreateButtons();
    virtual void ClearButtons();
    virtual void ArrangeButtons();
    virtual void RefreshButtons();
    virtual bool SizeGripShown() const { return false; }
    void AppearanceChanged();
    void ButtonClick(TObject* Sender);
    void DrawBorder(TCanvas* canvas, const TRect& r);

    std::unique_ptr<TAppearance> FAppearance;
    TCustomImageList* FImages = nullptr;
    TVexCustomDropDown* FVexDropDown = nullptr;
    TDbgList FButtonList;  // the buttons in item order; the strip owns them as components
};

class TVexHeader : public TVexStrip<THeaderAppearance> {
public:
    explicit TVexHeader(TComponent* AOwner);
    std::string ClassName() const override { return "TVexHeader"; }
};

// The footer adds a size grip in its bottom-right corner that resizes the popup.
class TVexFooter : public TVexStrip<TFooterAppearance> {
public:
    explicit TVexFooter(TComponent* AOwner);
    std::string ClassName() const override { return "TVexFooter"; }
    // The appearance asks for a grip, and the bound drop-down's popup can be sized.
    bool SizeGripVisible() const;
    // True for a point of the 12 x 15 pixel zone in the bottom-right corner that starts a resize.
    bool InSizeGrip(int X, int Y) const { return X > Width() - 12 && Y > Height() - 15; }

protected:
    bool SizeGripShown() const override { return SizeGripVisible(); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    void RestoreCursor();

    TCursor FOldCursor = crDefault;
    bool FSizing = false;
    TPoint FSizingFrom;  // screen point where the drag started
    TSize FSizingStart;  // the popup's size then
};

// Six light dots, each with a dark one a pixel up and to the left, form the grip's triangle at the
// bottom-right of `g`.
void DrawSizeGrip(TCanvas* canvas, const TRect& g, TColor darkColor);
