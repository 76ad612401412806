#pragma once
// TEditLink: an application's own control as the editor of edCustom cells. The application derives from it,
// makes and owns the control (CreateEditor, GetEditControl, DestroyEditor) and moves the value in and out
// (SetEditorValue, GetEditorValue); the grid places, fills, shows and focuses it, and writes the value back. The
// control sits over the cell (esInplace) or on a borderless form of the link's own (esPopup). EditKeyDown, installed
// by the descendant on its control, decides which keys end the edit and how the grid moves on.
#include "platform/graphics/Graphics.h"
#include "platform/ui/Controls.h"

#include <functional>
#include <string>

class TZozIvorovOdor;
class TForm;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public TComponent {
public:
    explicit TEditLink(TComponent* AOwner);
    std::string ClassName() const override { return "TEditLink"; }

    // The grid being edited, set at each activation.
    TZozIvorovOdor* Grid() const { return FOwner; }
    // The keys the control keeps for itself instead of ending the edit.
    bool WantKeyLeftRight() const { return FWantKeyLeftRight; }
    void SetWantKeyLeftRight(bool value) { FWantKeyLeftRight = value; }
    bool WantKeyUpDown() const { return FWantKeyUpDown; }
    void SetWantKeyUpDown(bool value) { FWantKeyUpDown = value; }
    bool WantKeyHomeEnd() const { return FWantKeyHomeEnd; }
    void SetWantKeyHomeEnd(bool value) { FWantKeyHomeEnd = value; }
    bool WantKeyPriorNext() const { return FWantKeyPriorNext; }
    void SetWantKeyPriorNext(bool value) { FWantKeyPriorNext = value; }
    bool WantKeyReturn() const { return FWantKeyReturn; }
    void SetWantKeyReturn(bool value) { FWantKeyReturn = value; }
    bool WantKeyEscape() const { return FWantKeyEscape; }
    void SetWantKeyEscape(bool value) { FWantKeyEscape = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    TEditStyle EditStyle() const { return FEditStyle; }
    void SetEditStyle(TEditStyle value) { FEditStyle = value; }
    // Client size of the popup form and of the control on it; AutoPopupWidth takes the cell's width.
    int PopupWidth() const { return FPopupWidth; }
    void SetPopupWidth(int value) { FPopupWidth = value; }
    int PopupHeight() const { return FPopupHeight; }
    void SetPopupHeight(int value) { FPopupHeight = value; }
    bool AutoPopupWidth() const { return FAutoPopupWidth; }
    void SetAutoPopupWidth(bool value) { FAutoPopupWidth = value; }
    // Screen position of the popup; -1 puts it at the cell.
    int PopupLeft() const { return FPopupLeft; }
    void SetPopupLeft(int value) { FPopupLeft = value; }
    int PopupTop() const { return FPopupTop; }
    void SetPopupTop(int value) { FPopupTop = value; }
    // Real column and row of the cell being edited.
    TPoint EditCell() const { return FEditCell; }
    // The popup form, made on the first popup edit and kept by the link.
    TForm* PopupForm() const { return FPopupForm; }

    // ---- What a descendant supplies
    virtual void EditKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    virtual TWinControl* GetEditControl() { return nullptr; }
    virtual void CreateEditor(TWinControl* AParent) {}
    virtual void DestroyEditor() {}
    // Shows and focuses the control (true) or gives the focus back to the grid (false).
    virtual void SetFocus(bool Value);
    // The control over R, less the grid lines.
    virtual void SetRect(TRect R);
    virtual void SetVisible(bool Value);
    virtual void SetProperties() {}
    virtual void SetCellProps(TColor AColor, const TFont* AFont) {}
    virtual std::string GetEditorValue() { return std::string(); }
    virtual void SetEditorValue(const std::string& s) {}

    // ---- For the descendant's handlers
    void EditExit(TObject* Sender);
    // The popup form lost the activation.
    void FormExit(TObject* Sender);
    TWinControl* GetParent();
    std::string GetCellValue();
    void SetCellValue(const std::string& s);
    void HideEditor();
    void RestoreWinProc();

private:
    friend class TZozIvorovOdor;
    // The grid's activation for the cell at R (client coordinates), real column RealCol.
    void Activate(TZozIvorovOdor* grid, const TRect& R, int RealCol, TColor Color, const TFont* Font,
                  const std::string& Text);

    TZozIvorovOdor* FOwner = nullptr;
    bool FWantKeyLeftRight = false;
    bool FWantKeyUpDown = false;
    bool FWantKeyHomeEnd = false;
    bool FWantKeyPriorNext = false;
    bool FWantKeyReturn = false;
    bool FWantKeyEscape = false;
    TEditStyle FEditStyle = esInplace;
    TForm* FPopupForm = nullptr;  // a component of the link
    int FPopupWidth = 0;
    int FPopupHeight = 0;
    bool FForcedExit = false;
    TPoint FEditCell;
    bool FAutoPopupWidth = false;
    int FPopupLeft = -1;
    int FPopupTop = -1;
    bool FSubClassed = false;
    bool FWantTabs = false;
    std::function<void(TMessage&)> FGridControlWndProc;  // the control's own procedure while the grid's stands in
};
