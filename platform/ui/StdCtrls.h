#pragma once
// Standard controls: label, edit, memo, combo box, list box, buttons, check and radio boxes, group box, static text.
#include "platform/ui/Controls.h"

#include <memory>
#include <string>

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TLeftRight { taLeftSide, taRightSide };
enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// ============================================================================ TLabel
// Text painted on the parent; with AutoSize it takes the size of its caption.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    std::string ClassName() const override { return "TLabel"; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return (FControlStyle & csOpaque) == 0; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);

    // Draws the caption into `rect` of the canvas with `flags` (DT_CALCRECT measures only).
    virtual void DoDrawText(TRect& rect, unsigned flags);

protected:
    void Paint() override;
    void AdjustBounds();
    void Dispatch(TMessage& message) override;
    void CMTextChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMDialogChar(TMessage& m);
    void Notification(TComponent* component, TOperation operation) override;
    unsigned TextFlags() const;

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// ============================================================================ Edit positions
// An edit counts its caret and selection in characters, a line break ("\r\n", "\n" or "\r") as one, while its
// text holds "\r\n": the text in those positions, its length there (where the caret stands at the end), and back.
std::u32string EditTextChars(const std::string& text);
int EditTextLength(const std::string& text);
std::string FromEditTextChars(const std::u32string& chars);
// The clipboard message Windows' edit sends itself for the character Ctrl+C, Ctrl+V or Ctrl+X types (WM_COPY,
// WM_PASTE, WM_CUT), so that a control's own clipboard handling carries the shortcut out; 0 for other characters.
uint32_t ClipboardMessageOfChar(char32_t c);

// ============================================================================ TEdit
// The frame (a sunken client edge, or a single line without Ctl3D) is the window's non-client frame, so a derived
// control may paint its own in WM_NCPAINT; the native text editing fills the client area, or the formatting
// rectangle (EM_SETRECT) inside it, so a derived control may paint its own buttons beside it.
// ES_MULTILINE from the creation parameters makes a multi-line edit, word-wrapped without ES_AUTOHSCROLL.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;
    std::string ClassName() const override { return "TEdit"; }

    std::string Text() const override;
    void SetText(const std::string& value) override;
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);  // bsSingle (sunken frame) or bsNone
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }

    // Selection in characters from 0.
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    std::string SelText() const;
    void SetSelText(const std::string& value);
    void SelectAll();
    // Up or Down moves the caret to another line of the text (lines as shown) rather than leaving the edit: the
    // caret is not on the first line (Up) or not on the last line (Down). False for any other key.
    bool CaretMovesBetweenLines(uint16_t Key);
    void Clear() { SetText(""); }
    void ClearSelection() { SetSelText(""); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void UpdateNative() override;
    TRect InnerRect() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void CNCommand(TMessage& m);
    void EMSetSel(TMessage& m);
    void EMGetSel(TMessage& m);
    void EMSetRect(TMessage& m);
    void EMGetRect(TMessage& m);
    void EMPosFromChar(TMessage& m);
    void EMCharFromPos(TMessage& m);
    void EMLineFromChar(TMessage& m);
    void WMCut(TMessage& m);
    void WMCopy(TMessage& m);
    void WMPaste(TMessage& m);
    void WMClear(TMessage& m);
    void DoEnter() override;
    virtual void Change();
    // Makes the native editor: a single-line one, or a multi-line one for ES_MULTILINE.
    virtual void CreateEditor();
    virtual bool MultiLine() const { return (FStyle & ES_MULTILINE) != 0; }

    int FMaxLength = 0;
    bool FReadOnly = false;
    char FPasswordChar = 0;
    TEditCharCase FCharCase = ecNormal;
    TBorderStyle FBorderStyle = bsSingle;
    bool FAutoSelect = true;
    bool FModified = false;
    bool FSettingText = false;
    int FSelStart = 0;
    int FSelLength = 0;
    TRect FFormatRect;  // EM_SETRECT: where the text goes; empty = the whole client area
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// An edit with an input mask ("mask;save literals;blank", see EditMask.h): typing is held to the mask, the
// window shows the literals and blanks (EditText), and Text is the value as the mask saves it.
class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    std::string ClassName() const override { return "TMaskEdit"; }
    const std::string& EditMask() const { return FEditMask; }
    void SetEditMask(const std::string& value);
    bool IsMasked() const { return !FEditMask.empty(); }
    std::string Text() const override;
    void SetText(const std::string& value) override;
    // The text as the window shows it: with the literals and the blank character in the empty places.
    std::string EditText() const;
    void SetEditText(const std::string& value);

protected:
    void UpdateNative() override;
    // A masked edit keeps to one line whatever its creation parameters say.
    bool MultiLine() const override { return !IsMasked() && TCustomEdit::MultiLine(); }

private:
    std::string FEditMask;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};

// ============================================================================ TMemo
class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    std::string ClassName() const override { return "TMemo"; }

    TStringList* Lines() const { return FLines.get(); }
    std::string Text() const override;  // lines joined by CR LF
    void SetText(const std::string& value) override;
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateEditor() override;
    void UpdateNative() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

private:
    void LinesChanged();
    std::unique_ptr<TStringList> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TAlignment FAlignment = taLeftJustify;
    bool FSyncing = false;
};

// ============================================================================ TComboBox
// The window paints the classic combo (face, drop button, and for csDropDownList the selected item) in WM_PAINT and
// its sunken frame in WM_NCPAINT; a derived control may paint its own face or frame by handling either. The editable styles hold a native edit part inside the
// frame, left of the button; it has no window of its own: the combo answers the edit messages (EM_GETSEL,
// EM_SETSEL, EM_CHARFROMPOS, EM_POSFROMCHAR) for it, in client coordinates, and EditHandle names the combo.
// The list drops down in a window of its own that never takes the focus: keys stay with the combo.
class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;
    std::string ClassName() const override { return "TComboBox"; }

    TStringList* Items() const { return FItems.get(); }
    int ItemIndex() const;
    // An index outside the items leaves no item selected.
    void SetItemIndex(int value);
    std::string Text() const override;
    void SetText(const std::string& value) override;
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool value) { FItems->SetSorted(value); }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    // Typing completes from the items: in the editable styles a character typed at the end of the text completes
    // it to the first item that begins with it (case folded), the completed part selected; the list style selects
    // by the letters typed before a pause.
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    void SelectAll();
    int ItemCount() const { return FItems->Count(); }
    void Clear();
    // Height of a list item; 0 = from the font.
    int ItemHeight() const;
    void SetItemHeight(int value);
    // The window that takes the edit messages of the edit part: the combo itself, or null for csDropDownList.
    HWND EditHandle() { return FStyle == csDropDownList ? nullptr : Handle(); }
    // Client rectangles of the edit part (the face of csDropDownList) and of the drop button.
    TRect EditRect() const;
    TRect ButtonRect() const;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    // The native control's notifications.
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    void UpdateNative() override;
    TRect InnerRect() override;
    // The client content: the face, the drop button and the list style's item.
    void PaintWindow(HDC dc) override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void WMNCPaint(TMessage& m);
    void WMKeyDown(TMessage& m);
    void WMChar(TMessage& m);
    void WMLButtonDown(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMMouseWheel(TMessage& m);
    void CNCommand(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CBFindStringExact(TMessage& m);
    void CBSetDroppedWidth(TMessage& m);
    void CBSetEditSel(TMessage& m);
    void CBGetEditSel(TMessage& m);
    void CBSetItemHeight(TMessage& m);
    void CBGetItemHeight(TMessage& m);
    void CBShowDropDown(TMessage& m);
    void CBSetCurSel(TMessage& m);
    void EditMessage(TMessage& m);
    void SyncItems();
    // Selects `index` as the user does: the text follows and the parent hears CBN_SELCHANGE.
    void SelectByUser(int index);
    // AutoComplete of an editable style: the text, typed up to its end, completed to the first item that begins
    // with it and ItemIndex following; nothing when no item does. Called after a typed character went in, before
    // the parent hears of the change; a combo with a completion of its own may go first.
    virtual void AutoCompleteText();
    // Height of the edit part (selection field); the window is 6 pixels taller.
    int EditHeight() const;

    std::unique_ptr<TStringList> FItems;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FMaxLength = 0;
    int FItemIndex = -1;
    int FItemHeight = 0;    // CB_SETITEMHEIGHT for the items; 0 = from the font
    int FEditHeight = 0;    // CB_SETITEMHEIGHT for the edit part; 0 = from the font
    int FDroppedWidth = 0;  // CB_SETDROPPEDWIDTH; 0 = the combo's width
    bool FAutoComplete = true;
    bool FSyncing = false;

private:
    struct TDropList;  // the list window
    std::unique_ptr<TDropList> FList;
    void ShowList(bool show);
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// ============================================================================ TListBox
class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;
    std::string ClassName() const override { return "TListBox"; }

    TStringList* Items() const { return FItems.get(); }
    int Count() const { return FItems->Count(); }
    int ItemIndex() const;
    void SetItemIndex(int value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool value) { FItems->SetSorted(value); }
    int TopIndex() const;
    void SetTopIndex(int value);
    int ItemHeight() const;
    // Tab stops in dialog units (4 per average character width); 0 = the default of 8 characters.
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int value);
    int ItemAtPos(TPoint pos, bool existing) const;
    void Clear() { FItems->Clear(); }

protected:
    void CreateWnd() override;
    void UpdateNative() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void SyncItems();

    std::unique_ptr<TStringList> FItems;
    bool FMultiSelect = false;
    int FItemIndex = -1;
    int FTabWidth = 0;
    bool FSyncing = false;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

// ============================================================================ Buttons
// Push buttons, check boxes and radio buttons: a native button whose caption carries the accelerator.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);

protected:
    void UpdateNative() override;
    void Dispatch(TMessage& message) override;
    void CMDialogChar(TMessage& m);
    void CMTextChanged(TMessage& m);
    // What the caption's accelerator does, once the control can take the focus.
    virtual void AccelPressed() = 0;
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* AOwner);
    std::string ClassName() const override { return "TButton"; }

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    void Click() override;

protected:
    void CreateWnd() override;
    void UpdateNative() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CMFocusChanged(TMessage& m);
    void AccelPressed() override { Click(); }

    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;  // Enter clicks it: the default button while no other button has the focus
    TModalResult FModalResult = mrNone;
};

class TCustomCheckBox : public TButtonControl {
public:
    explicit TCustomCheckBox(TComponent* AOwner);
    std::string ClassName() const override { return "TCheckBox"; }

    // Setting Checked from code fires OnClick when the state changes, as a click does.
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);
    // Advances the state as a click does.
    void Toggle();

protected:
    void CreateWnd() override;
    void UpdateNative() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void AccelPressed() override
    {
        SetFocus();
        Toggle();
    }

    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TLeftRight FAlignment = taRightSide;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// Checking one radio button unchecks the others on the same parent.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    std::string ClassName() const override { return "TRadioButton"; }

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);

protected:
    void CreateWnd() override;
    void UpdateNative() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void AccelPressed() override
    {
        SetFocus();
        SetChecked(true);
    }

    bool FChecked = false;
    TLeftRight FAlignment = taRightSide;
};

// ============================================================================ Group box and static text
class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);
    std::string ClassName() const override { return "TGroupBox"; }

protected:
    void Paint() override;
    void AdjustClientRect(TRect& rect) override;
    void Dispatch(TMessage& message) override;
    void CMDialogChar(TMessage& m);
    void CMTextOrFontChanged(TMessage& m);
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

class TStaticText : public TCustomControl {
public:
    explicit TStaticText(TComponent* AOwner);
    std::string ClassName() const override { return "TStaticText"; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);

protected:
    void Paint() override;
    void AdjustBounds();
    void Dispatch(TMessage& message) override;
    void CMTextOrFontChanged(TMessage& m);
    void CMDialogChar(TMessage& m);
    void Notification(TComponent* component, TOperation operation) override;

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    TWinControl* FFocusControl = nullptr;
};
