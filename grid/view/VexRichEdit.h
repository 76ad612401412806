#pragma once
// The rich edit of the grid's rich-text cells: the in-place editor of edRichEdit cells. It lifts and lowers the
// selection, grows the row while the user types (SizeWhileTyping.Height) and hands Tab (goTabs), Up on its first
// line and Down on its last back to the grid.
#include "platform/ui/RichEdit.h"

#include <optional>
#include <string>
#include <vector>

class TZozIvorovOdor;

class TVexRichEdit : public TRichEdit {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TVexRichEdit(TComponent* AOwner);
    std::string ClassName() const override { return "TVexRichEdit"; }

    void ReCreate() { RecreateWnd(); }
    // The vertical offset of the selection: normal, lowered or raised by 40 twips.
    void SelNormal() { SetSelOffset(0); }
    void SelSubscript() { SetSelOffset(-40); }
    void SelSuperscript() { SetSelOffset(40); }
    bool IsSelNormal() const { return SelOffset() == 0; }
    bool IsSelSubscript() const { return SelOffset() < 0; }
    bool IsSelSuperscript() const { return SelOffset() > 0; }
    // The cell's text as the editor opened it, and the document it showed then.
    void RememberOpened(const std::string& cellText);
    // That text while the document is still the one it showed, else none.
    std::optional<std::string> UnchangedText() const;
    // The content size the text last asked for.
    int ReqWidth() const { return FReqWidth; }
    int ReqHeight() const { return FReqHeight; }

protected:
    void LockResize() { FLocked = true; }
    void UnlockResize() { FLocked = false; }
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    friend class TZozIvorovOdor;
    void ResizeRequested(int Width, int Height);
    // Up or Down leaves the editor for the grid rather than moving the caret between lines.
    bool LeavesByLine(uint16_t Key);
    // The text where the cell draws it: in by the grid's offset from the cell's text rectangle, which is in by the
    // offset from the cell; `bottom` ends it.
    void PlaceText(int bottom);

    TZozIvorovOdor* FGrid;
    std::string FOpenedText;
    std::vector<TRichRun> FOpenedRuns;
    int FReqHeight = 0;
    int FReqWidth = 0;
    bool FLocked = false;  // size requests do not resize the row
};
