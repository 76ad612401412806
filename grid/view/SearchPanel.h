#pragma once
// The search bar under a grid's cells: a find edit, find-next, find-previous and highlight buttons, a close
// button and a match-case check box. A child panel of the grid, made and owned by it; its settings are the
// grid's SearchFooter and the grid answers its events.
#include "grid/base/GridButton.h"
#include "grid/base/VexCheckBox.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <string>

class TZozIvorovOdor;

// The find edit: Return fires OnReturn, Ctrl+Return OnCtrlReturn, and neither puts a line break in; Escape
// fires OnEscape.
class TRetEdit : public TEdit {
public:
    explicit TRetEdit(TComponent* AOwner) : TEdit(AOwner) {}
    std::string ClassName() const override { return "TRetEdit"; }
    TNotifyEvent OnReturn;
    TNotifyEvent OnCtrlReturn;
    TNotifyEvent OnEscape;

protected:
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Dispatch(TMessage& message) override;
};

class TSearchPanel : public TCustomPanel {
public:
    // AOwner must be the grid.
    explicit TSearchPanel(TComponent* AOwner);
    ~TSearchPanel() override;
    std::string ClassName() const override { return "TSearchPanel"; }

    // The bar's height while it shows.
    static constexpr int BarHeight = 32;

    TRetEdit* EditControl() const { return FEdit; }
    TVexGridButton* ExitButton() const { return FExitButton; }
    TVexGridButton* ForwardButton() const { return FForwardButton; }
    TVexGridButton* BackwardButton() const { return FBackwardButton; }
    TVexGridButton* HiliteButton() const { return FHiliteButton; }
    TVexCheckBox* MatchCase() const { return FMatchCase; }

    // The gradient's end colour; clNone fills with Color alone.
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value);
    std::string FindNextCaption, FindPrevCaption, MatchCaseCaption, HighLightCaption;
    std::string HintFindPrev, HintClose, HintFindNext, HintHighlight;

    // Places the controls as the bar shows them: the match-case box goes where the highlight button would be
    // when that one is hidden. Right to left every control is mirrored across the bar.
    void LayoutControls();

    TNotifyEvent OnForwardClick;
    TNotifyEvent OnBackwardClick;
    TNotifyEvent OnEditChange;
    TNotifyEvent OnExitClick;
    TNotifyEvent OnHighlightClick;

protected:
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    void Dispatch(TMessage& message) override;

private:
    void EditChange(TObject* Sender);

    TZozIvorovOdor* FGrid;
    TRetEdit* FEdit;
    TVexGridButton* FExitButton;
    TVexGridButton* FForwardButton;
    TVexGridButton* FBackwardButton;
    TVexGridButton* FHiliteButton;
    TVexCheckBox* FMatchCase;
    TColor FColorTo = clNone;
};
