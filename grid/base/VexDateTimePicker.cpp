/*
 * TCustomDateTimePicker adds AutoTab to a date-time picker: after a digit it posts a registered
 * message to itself, and the handler moves to the next field once the current one is full. Paint,
 * MouseMove and Dispatch each build a TPickerLook from the current state and pass the event to it.
 * TVexDateTimePicker uses a date picker as its base for dkDate and dkDateTime, and a time picker
 * only for dkTime. For dkDateTime, a child time picker sits at the right end and holds the time,
 * and DateTime() copies that time back into the base before reading. An optional label is a
 * sibling on the same parent, placed by LabelPlacement and kept in step with visibility, enabled
 * state, font and bounds.
 */
#include "grid/base/VexDateTimePicker.h"

#include "grid/base/Styles.h"
#include "grid/base/Themes.h"

#include <cmath>

uint32_t DTPShiftFocusMsg()
{
    // The id is registered once, on the first call, and only its low 16 bits are kept.
    static const uint32_t message = RegisterWindowMessage("DTPShiftFocus") & 0xFFFF;
    return message;
}

// ============================================================================ TCustomDateTimePicker

TCustomDateTimePicker::TCustomDateTimePicker(TComponent* AOwner) : TDateTimePicker(AOwner)
{
    TPickerLook::Init(*this, *this, ptCustom);
    FAutoTab = false;
}

void TCustomDateTimePicker::SetAutoTab(bool Value) { FAutoTab = Value; }

void TCustomDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
}

void TCustomDateTimePicker::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    Invalidate();
}

void TCustomDateTimePicker::SetMetroStyle(bool Value)
{
    if (Value == FMetroStyle) return;
    FMetroStyle = Value;
    Invalidate();
}

TPoint TCustomDateTimePicker::MeasureText(const std::string& text, TFont* font)
{
    TCanvas* c = Canvas();
    c->SetFont(font);
    TRect r(0, 0, 1000, 200);
    c->DrawText(text, r, DT_CALCRECT | DT_SINGLELINE);
    return TPoint(r.Width(), r.Height());
}

void TCustomDateTimePicker::WndProc(TMessage& m)
{
    // The registered message is handled first and is still passed on to the base.
    if (m.Msg == DTPShiftFocusMsg()) DoShiftFocus();
    TDateTimePicker::WndProc(m);
}

// A field moves on once it takes no more digits, so that a minute can be typed as 15.
void TCustomDateTimePicker::DoShiftFocus()
{
    // The Right key moves the caret to the next field, and only a time picker advances this way.
    if (TDateTimePicker::Kind() == dtkTime && PartFilled()) PostMessage(this, WM_KEYDOWN, VK_RIGHT, 0);
}

void TCustomDateTimePicker::KeyPress(char32_t& Key)
{
    // Non-digits, and digits typed while AutoTab is off, go straight to the base handling.
    if (Key >= '0' && Key <= '9' && FAutoTab) {
        TDateTimePicker::KeyPress(Key);
        PostMessage(this, DTPShiftFocusMsg(), 0, 0);
        return;
    }
    TDateTimePicker::KeyPress(Key);
}

void TCustomDateTimePicker::Paint()
{
    TDateTimePicker::Paint();
    TPickerLook look = Look();
    // The base picker paints first, and the look then draws over it.
    look.PaintAfter(Canvas());
    look.DrawBorders(Canvas(), HideCustomBorders());
}

void TCustomDateTimePicker::MouseMove(TShiftState Shift, int X, int Y)
{
    TDateTimePicker::MouseMove(Shift, X, Y);
    Look().MouseMoved(X);
}

void TCustomDateTimePicker::Dispatch(TMessage& m)
{
    TDateTimePicker::Dispatch(m);
    Look().AfterMessage(m.Msg, true);
}

// ============================================================================ TVexDateTimePicker

namespace {

// The time of day of `value` without its milliseconds.
TDateTime WholeSeconds(TDateTime value)
{
    int h, m, s, ms;
    // The fraction of the value is its time of day. For example, 45000.75 gives 18:00:00, which is
    // 64800/86400 = 0.75.
    DecodeTime(value - std::floor(value), h, m, s, ms);
    return (h * 3600.0 + m * 60.0 + s) / 86400.0;
}

// The time part wants the special keys its picker wants (a grid editor's Tab, Return and Escape): they reach the
// picker's key handling instead of moving the focus on the form.
class TTimePart : public TCustomDateTimePicker {
public:
    using TCustomDateTimePicker::TCustomDateTimePicker;

protected:
    void Dispatch(TMessage& m) override
    {
        // The outer picker decides. If it wants the key, Result 1 claims it for this time part.
        if (m.Msg == CM_WANTSPECIALKEY && Parent() && Parent()->Perform(CM_WANTSPECIALKEY, m.WParam, m.LParam)) {
            m.Result = 1;
            return;
        }
        TCustomDateTimePicker::Dispatch(m);
    }
};

}  // namespace

TVexDateTimePicker::TVexDateTimePicker(TComponent* AOwner) : TCustomDateTimePicker(AOwner)
{
    FKind = dkDateTime;
    // Calling SetBorderStyle here also runs UpdateTimePicker, which returns at once because no
    // time part exists yet.
    SetBorderStyle(bsSingle);
    SetCtl3D(true);
    FLabelFont = std::make_unique<TFont>();
    // Label font changes take effect at once, but only after a label exists.
    FLabelFont->OnChange = [this](TObject*) {
        if (FLabel) UpdateLabel();
    };
    FMetroStyle = false;
}

TVexDateTimePicker::~TVexDateTimePicker()
{
    if (FLabel) {
        // The label is detached from its parent before it is deleted, so the parent no longer
        // lists it.
        FLabel->SetParent(nullptr);
        delete FLabel;
    }
}

void TVexDateTimePicker::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomDateTimePicker::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    // Clearing the pointers when a part is removed keeps the rest of the code from using a deleted
    // label or time part.
    if (AComponent == FLabel) FLabel = nullptr;
    if (AComponent == FTimePicker) FTimePicker = nullptr;
}

void TVexDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    TCustomDateTimePicker::SetBorderStyle(Value);
    UpdateTimePicker();
}

void TVexDateTimePicker::SetAutoTab(bool Value)
{
    TCustomDateTimePicker::SetAutoTab(Value);
    if (FTimePicker) FTimePicker->SetAutoTab(FAutoTab);
}

// ---- Kind and the time part

void TVexDateTimePicker::SetKind(TVexDateTimeKind Value)
{
    if (Value == FKind) return;
    FKind = Value;
    // Only dkTime makes the base a time picker. For both date kinds the base shows the date, and
    // any time goes in the time part.
    TDateTimePicker::SetKind(Value == dkTime ? dtkTime : dtkDate);
    if (FKind == dkDateTime) CreateTimePicker();
    // UpdateTimePicker deletes the time part when the new kind is not dkDateTime.
    UpdateTimePicker();
}

void TVexDateTimePicker::CreateWnd()
{
    TCustomDateTimePicker::CreateWnd();
    const TVexDateTimeKind kind = FKind;
    // Setting dkDate first stops SetKind's early return, so a stored dkTime or dkDateTime is
    // applied again to the new window. A stored dkDate returns at once.
    FKind = dkDate;
    SetKind(kind);
}

void TVexDateTimePicker::CreateTimePicker()
{
    if (FTimePicker || FKind != dkDateTime) return;
    FTimePicker = new TTimePart(this);
    FTimePicker->FreeNotification(this);
    // While a form is loading and no parent is set, the time part stays unparented, and
    // UpdateTimePicker parents it later.
    if (Parent() || !(ComponentState() & csLoading)) FTimePicker->SetParent(this);
    // This 90 x 17 placement holds only until UpdateTimePicker sizes it to the text.
    FTimePicker->SetBounds(0, 0, 90, 17);
    FTimePicker->SetVisible(false);
    FTimePicker->SetEnabled(Enabled());
    FTimePicker->TDateTimePicker::SetKind(dtkTime);
    FTimePicker->SetAutoTab(FAutoTab);
    FTimePicker->OnChange = [this](TObject*) {
        TimeChanged();
        if (OnTimeChange) OnTimeChange(this);
    };
    FTimePicker->OnClick = [this](TObject*) { TimeClicked(); };
    FTimePicker->OnKeyPress = [this](TObject* s, char32_t& k) { TimeKeyPress(s, k); };
    // Keys typed in the time part reach the picker's own key handling too.
    FTimePicker->OnKeyDown = [this](TObject*, uint16_t& k, TShiftState shift) {
        // The outer value is saved and put back, so a nested key leaves the flag as it found it.
        const bool outer = FKeyOfTimePart;
        FKeyOfTimePart = true;
        KeyDown(k, shift);
        FKeyOfTimePart = outer;
    };
}

void TVexDateTimePicker::UpdateTimePickerEnabled()
{
    // The time part is usable only when the picker is enabled and either checked or showing no
    // check box.
    if (FTimePicker) FTimePicker->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
}

void TVexDateTimePicker::UpdateTimePicker()
{
    if (!FTimePicker) return;
    if (FTimePicker->Parent() != this) FTimePicker->SetParent(this);
    FTimePicker->SetColor(Color());
    UpdateTimePickerEnabled();
    FTimePicker->SetVisible(FKind == dkDateTime);
    FTimePicker->TDateTimePicker::SetDateTime(TDateTimePicker::DateTime());
    FTimePicker->SetFormat(FTimeFormat);
    FTimePicker->SetFont(Font());
    // The time part is hidden only for kinds other than dkDateTime, so it is deleted there rather
    // than kept.
    if (!FTimePicker->Visible()) {
        delete FTimePicker;  // clears FTimePicker through Notification
        FTimePicker = nullptr;
        return;
    }
    // The width is the time text plus 31. For example, text 49 wide gives 80, and in a 200-wide
    // picker it starts at 200-80-23 = 97.
    const int a = MeasureText(FTimePicker->Text(), Font()).X + 31;
    // This platform answers Vista, common controls 6 and no theme library: the row of a picker without themes.
    const int w = Width(), h = Height();
    FTimePicker->SetBounds(w - a - 23, -2, a, h);
}

void TVexDateTimePicker::TimeChanged()
{
    if (OnChange) OnChange(this);
}

void TVexDateTimePicker::TimeClicked()
{
    if (OnClick) OnClick(this);
}

void TVexDateTimePicker::TimeKeyPress(TObject*, char32_t&) {}

// ---- Values

TDateTime TVexDateTimePicker::DateTime()
{
    // The time part's time is copied into the base, so the result holds the base's date and the
    // time part's time.
    if (FTimePicker) TDateTimePicker::SetTime(FTimePicker->TDateTimePicker::Time());
    return TDateTimePicker::DateTime();
}

void TVexDateTimePicker::SetDateTime(TDateTime Value)
{
    // The day below the value, as DecodeDate reads it: a day before 1899-12-30 keeps its time of day, not the next day.
    const TDateTime v = std::floor(Value) + WholeSeconds(Value);
    TDateTimePicker::SetDateTime(v);
    // This does nothing unless the kind is dkDateTime.
    CreateTimePicker();
    if (FTimePicker) FTimePicker->TDateTimePicker::SetDateTime(v);
}

// The day comes from Value and the time from the current value. For example, a current 45000.5 and
// SetDate(45010.9) give 45010.5.
void TVexDateTimePicker::SetDate(TDateTime Value) { SetDateTime(std::floor(Value) + WholeSeconds(DateTime())); }

TDateTime TVexDateTimePicker::Time()
{
    // For dkDateTime the time lives in the time part, so it is read there.
    if (FKind == dkDateTime && FTimePicker) return FTimePicker->TDateTimePicker::Time();
    return TDateTimePicker::Time();
}

void TVexDateTimePicker::SetTime(TDateTime Value)
{
    TDateTimePicker::SetTime(Value);
    // UpdateTimePicker copies the base's new value into the time part.
    UpdateTimePicker();
}

void TVexDateTimePicker::SetTimeFormat(const std::string& Value)
{
    if (FTimePicker) FTimePicker->SetFormat(Value);
    // For dkTime the base picker shows the time, so the format goes to it as well.
    if (FKind == dkTime) SetFormat(Value);
    FTimeFormat = Value;
    UpdateTimePicker();
}

bool TVexDateTimePicker::MsgSetDateTime(TDateTime value)
{
    const bool accepted = TCustomDateTimePicker::MsgSetDateTime(value);
    if (ShowCheckbox() && FTimePicker) {
        FTimePicker->SetEnabled(Enabled() && Checked());
        // Setting this makes the next change notification leave the time part's enabled state as
        // set here. CNNotify clears the flag afterwards.
        FIgnoreTimePickerCheck = FTimePicker->Enabled();
    }
    return accepted;
}

// The check box cleared from code: the time part goes with it.
void TVexDateTimePicker::WndProc(TMessage& m)
{
    TCustomDateTimePicker::WndProc(m);
    if (ShowCheckbox() && !(ComponentState() & csDesigning) && m.Msg == DTM_SETSYSTEMTIME &&
        m.WParam == GDT_NONE && FTimePicker)
        FTimePicker->SetEnabled(Enabled() && Checked());
}

// A change notification with the check box shown: the time part follows the check box, and is disabled when the
// value was cleared.
void TVexDateTimePicker::CNNotify(TMessage& m)
{
    const TWMNotify notify(m);
    if (!ShowCheckbox()) {
        TCustomDateTimePicker::Dispatch(m);
        return;
    }
    if (notify.NMHdr()->code == DTN_DATETIMECHANGE) {
        // Each DateTime() call copies the time part's time into the base, once before and once
        // after the base handles the change.
        DateTime();
        TCustomDateTimePicker::Dispatch(m);
        DateTime();
        if (FTimePicker && !FIgnoreTimePickerCheck) {
            FTimePicker->SetEnabled(Enabled() && Checked());
            if (reinterpret_cast<const NMDATETIMECHANGE*>(m.LParam)->dwFlags == GDT_NONE)
                FTimePicker->SetEnabled(false);
        }
    } else {
        TCustomDateTimePicker::Dispatch(m);
    }
    // The flag lasts for one notification only. This line is skipped when no check box is shown.
    FIgnoreTimePickerCheck = false;
}

// ---- Auto-advance over the date fields

void TVexDateTimePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // FKeyOfTimePart is set only while the time part's OnKeyDown forwards a key.
    if (FKeyOfTimePart)
        TCustomControl::KeyDown(Key, Shift);
    else
        TCustomDateTimePicker::KeyDown(Key, Shift);
}

void TVexDateTimePicker::KeyPress(char32_t& Key)
{
    if (Key == ' ' && !ShowCheckbox() && FTimePicker && CurrentPart() == FieldCount() - 1 && EndTypedPart()) {
        TypeIntoTimePart();
        // Setting Key to 0 keeps the blank from being typed into the date.
        Key = 0;
        return;
    }
    TCustomDateTimePicker::KeyPress(Key);
}

// A date field moves on once it is complete; after the last one the time part takes the input.
void TVexDateTimePicker::DoShiftFocus()
{
    if (FKind == dkTime) {
        TCustomDateTimePicker::DoShiftFocus();
        return;
    }
    if (!PartFilled()) return;
    // With three date fields, numbered 0 to 2, a full field 0 or 1 moves right, and a full field 2
    // hands over to the time part. That hand-over does nothing without a time part.
    if (CurrentPart() < FieldCount() - 1)
        PostMessage(this, WM_KEYDOWN, VK_RIGHT, 0);
    else
        TypeIntoTimePart();
}

void TVexDateTimePicker::TypeIntoTimePart()
{
    if (!FTimePicker || !FTimePicker->CanFocus()) return;
    // The first field is selected before focusing, so typing goes on at the hour field.
    FTimePicker->SetCurrentPart(0);
    FTimePicker->SetFocus();
}

// ---- Label

void TVexDateTimePicker::CreateLabel()
{
    FLabel = new TLabel(this);
    FLabel->FreeNotification(this);
    // The label is a sibling on the picker's parent, and SetFocusControl sends its accelerator to
    // the picker.
    FLabel->SetParent(Parent());
    FLabel->SetFocusControl(this);
    FLabel->Font()->Assign(FLabelFont.get());
    FLabel->OnClick = [this](TObject*) {
        if (OnLabelClick) OnLabelClick(this);
    };
    FLabel->OnDblClick = [this](TObject*) {
        if (OnLabelDblClick) OnLabelDblClick(this);
    };
    FLabel->SetParentFont(ParentFont());
}

std::string TVexDateTimePicker::LabelCaption() const { return FLabel ? FLabel->Caption() : std::string(); }

void TVexDateTimePicker::SetLabelCaption(const std::string& Value)
{
    if (!FLabel) CreateLabel();
    FLabel->SetCaption(Value);
    UpdateLabel();
}

void TVexDateTimePicker::SetLabelFont(const TFont* Value)
{
    // The label font is left unchanged while ParentFont is on, or when Value is null.
    if (!ParentFont() && Value) FLabelFont->Assign(Value);
    if (FLabel) UpdateLabel();
}

void TVexDateTimePicker::SetLabelPosition(TLabelPosition Value)
{
    FLabelPosition = Value;
    if (FLabel) UpdateLabel();
}

void TVexDateTimePicker::SetLabelMargin(int Value)
{
    FLabelMargin = Value;
    if (FLabel) UpdateLabel();
}

void TVexDateTimePicker::SetLabelTransparent(bool Value)
{
    FLabelTransparent = Value;
    if (FLabel) UpdateLabel();
}

void TVexDateTimePicker::SetLabelAlwaysEnabled(bool Value)
{
    FLabelAlwaysEnabled = Value;
    // Only true is forced at once. After false, the label follows Enabled again at the next
    // enabled change.
    if (Value && FLabel) FLabel->SetEnabled(true);
    Invalidate();
}

void TVexDateTimePicker::UpdateLabel()
{
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    // FParentFnt, recorded in Loaded, picks between the picker's font and the label font.
    FLabel->Font()->Assign(FParentFnt ? Font() : FLabelFont.get());
    if (FLabel->Parent() != Parent()) FLabel->SetParent(Parent());
    TRect measure(0, 0, 1000, 255);
    // DT_CALCRECT measures the caption, and its width (measure.Right) goes to LabelPlacement with
    // the picker's bounds.
    FLabel->DoDrawText(measure, DT_CALCRECT | DT_SINGLELINE);
    const TPoint at =
        LabelPlacement(FLabelPosition, BoundsRect(), FLabel->Width(), FLabel->Height(), measure.Right, FLabelMargin);
    FLabel->SetBounds(at.X, at.Y, FLabel->Width(), FLabel->Height());
    FLabel->SetVisible(Visible());
}

void TVexDateTimePicker::SetLabelBold(bool bold)
{
    if (!FLabel) return;
    TFontStyles style = FLabel->Font()->Style();
    // Only fsBold is changed, and the label's other styles stay.
    style = bold ? (style | fsBold) : (style & ~fsBold);
    FLabel->Font()->SetStyle(style);
}

void TVexDateTimePicker::Loaded()
{
    TCustomDateTimePicker::Loaded();
    if (!(ComponentState() & csDesigning)) {
        CreateTimePicker();
        UpdateTimePicker();
        if (!Checked()) {
            // An unchecked picker gets its unchecked state applied again, and the time part is
            // disabled to match.
            SetChecked(false);
            if (FTimePicker) FTimePicker->SetEnabled(false);
        }
    }
    if (!FLabel) {
        FParentFnt = ParentFont();
        return;
    }
    if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
    // The label is placed once with the earlier FParentFnt, and again after the font and
    // FParentFnt are set.
    UpdateLabel();
    if (ParentFont()) FLabel->Font()->Assign(Font());
    FParentFnt = ParentFont();
    UpdateLabel();
}

void TVexDateTimePicker::SetParent(TWinControl* AParent)
{
    TCustomDateTimePicker::SetParent(AParent);
    if (FLabel) FLabel->SetParent(AParent);
}

void TVexDateTimePicker::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomDateTimePicker::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The label is moved only once it has a parent to be placed in.
    if (FLabel && FLabel->Parent()) UpdateLabel();
}

// ---- Messages

void TVexDateTimePicker::Paint()
{
    if (FFirstRun) {
        FFirstRun = false;
        // The first paint lays out the time part, by which time the picker has its size and font.
        UpdateTimePicker();
    }
    TCustomDateTimePicker::Paint();
}

void TVexDateTimePicker::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CN_NOTIFY: CNNotify(m); return;
    case WM_SIZE:
        TCustomDateTimePicker::Dispatch(m);
        UpdateTimePicker();
        return;
    case CM_COLORCHANGED:
        TCustomDateTimePicker::Dispatch(m);
        UpdateTimePicker();
        return;
    case WM_SETFOCUS:
        TCustomDateTimePicker::Dispatch(m);
        // The label turns bold after the base takes the focus and turns plain before the base
        // loses it. Neither happens while loading.
        if (!(ComponentState() & csLoading) && FFocusLabel) SetLabelBold(true);
        return;
    case WM_KILLFOCUS:
        if (!(ComponentState() & csLoading) && FFocusLabel) SetLabelBold(false);
        TCustomDateTimePicker::Dispatch(m);
        return;
    case CM_ENABLEDCHANGED:
        TCustomDateTimePicker::Dispatch(m);
        // The time part follows Enabled alone here, without the check box.
        if (FTimePicker) FTimePicker->SetEnabled(Enabled());
        if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        return;
    case CM_SHOWINGCHANGED:
    case CM_VISIBLECHANGED:
        TCustomDateTimePicker::Dispatch(m);
        if (FLabel) FLabel->SetVisible(Visible());
        return;
    case CM_PARENTFONTCHANGED:
        TCustomDateTimePicker::Dispatch(m);
        if (FLabel && ParentFont()) FLabel->Font()->Assign(Font());
        return;
    default: TCustomDateTimePicker::Dispatch(m); return;
    }
}
