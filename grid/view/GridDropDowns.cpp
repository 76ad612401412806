#include "grid/view/GridDropDowns.h"

#include "grid/base/TextRoutines.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridDropDownAccess.h"
#include "grid/view/GridDropDownEditorImpl.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cmath>

using P = TGridEditorProtocol;

namespace {
// A cell's time by its fields, as the date editors read it ("7:05" and "7:05:09" too).
bool ReadCellTime(const std::string& text, int& hour, int& minute, int& second, bool* withSeconds = nullptr)
{
    TDateTime t = 0;
    if (!ParseTimeText(text, t, withSeconds)) return false;
    int ms = 0;
    DecodeTime(t, hour, minute, second, ms);
    return true;
}
}  // namespace

template class TGridDropDownEditor<TVexTrackBarDropDown>;
template class TGridDropDownEditor<TVexMemoDropDown>;

std::string TGridTimepickerDropDown::CellText()
{
    // As the edit shows it: Text drops the mask's trailing blanks.
    const std::string text = EditText();
    const std::string separator = Utf8Char(GetTimeSeparator());
    if (Trim(StringReplaceAll(text, separator, "")).empty()) return std::string();
    // The fields not typed count as zeros.
    std::string filled = text;
    for (char& c : filled)
        if (c == ' ') c = '0';
    int hour = 0, minute = 0, second = 0;
    const std::string original = P::OriginalCellValue(FGrid);
    if (!ParseTypedTime(filled, GetTimeSeparator(), ShowSeconds(), hour, minute, second)) return original;
    int h = -1, m = -1, s = -1;
    bool hadSeconds = false;
    const bool readable = ReadCellTime(original, h, m, s, &hadSeconds);
    // An edit without its seconds field leaves the cell's seconds as they were.
    if (readable && !ShowSeconds()) second = s;
    // An edit that changed no field leaves the cell's own text ("08:28" stays, though the edit shows seconds).
    if (readable && h == hour && m == minute && s == second) return original;
    // A typed time keeps the cell's form: seconds only when its time had them ("09:45" among cells reading
    // "08:14", "09:45:10" for "7:05:09"); an empty cell, or one that names no time, takes the edit's.
    return FormatTime(hour, minute, second, readable ? hadSeconds : ShowSeconds());
}

void TGridTimepickerDropDown::Dispatch(TMessage& m)
{
    TGridDropDownEditor::Dispatch(m);
    if (m.Msg == WM_SETFOCUS && Text() == FOpeningText) P::ShowTextStart(this);
}
std::string TGridCalculatorDropDown::CellText()
{
    if (FGridText && Text() == *FGridText) return Text();
    if (!Text().empty()) FormatValueAsLeft();
    return Text() == FOpenedText ? P::OriginalCellValue(FGrid) : Text();
}

void TGridCalculatorDropDown::Dispatch(TMessage& m)
{
    // An emptied display stays empty as the focus leaves (a click elsewhere), as it does by a key.
    if (m.Msg == WM_KILLFOCUS && Text().empty()) {
        const auto keepEmpty = OptionForCall(static_cast<TVexCustomDropDown*>(this),
                                             &TVexCustomDropDown::AllowNumericNullValue,
                                             &TVexCustomDropDown::SetAllowNumericNullValue, true);
        TGridDropDownEditor::Dispatch(m);
        return;
    }
    TGridDropDownEditor::Dispatch(m);
}

std::string TGridImageDropDown::CellText()
{
    switch (P::CurrentCellType(FGrid)) {
    case ctImageList: return P::CurrentCell(FGrid);
    case ctDataImage: return IntToStr(GetImageIndex());
    default: return Text();
    }
}

template class TGridDropDownEditor<TVexCalculatorDropdown>;
template class TGridDropDownEditor<TVexTimePickerDropDown>;
template class TGridDropDownEditor<TVexDetailDropDown>;
template class TGridDropDownEditor<TVexMultiColumnDropDown>;
template class TGridDropDownEditor<TVexColorPickerDropDown>;
template class TGridDropDownEditor<TVexImagePickerDropDown>;

// ---- What the grid does with them

namespace GridDropDowns {

namespace {

TVexCustomDropDown* Hidden(TComponent* grid, TVexCustomDropDown* editor)
{
    editor->SetVisible(false);
    editor->SetEnabled(false);
    editor->SetParent(dynamic_cast<TWinControl*>(grid));
    return editor;
}

template <class T>
TVexCustomDropDown* MakeHidden(TComponent* grid)
{
    return Hidden(grid, new T(grid));
}

TVexCustomDropDown* DropDown(TWinControl* editor) { return static_cast<TVexCustomDropDown*>(editor); }

// The edit's mask may have more fields than the cell's text ("08:28" under a mask with seconds), so the text the
// edit shows names no time: the clock takes the cell's own.
void TakeCellTime(TVexTimePickerDropDown* picker, const std::string& text)
{
    int hour = 0, minute = 0, second = 0;
    if (ReadCellTime(text, hour, minute, second))
        picker->SetTime(std::floor(picker->Time()) + EncodeTime(hour, minute, second, 0));
}

}  // namespace

TWinControl* Make(TComponent* grid, TEditorType kind, std::function<void(bool header, int index)> buttonClick)
{
    TVexCustomDropDown* editor = nullptr;
    switch (kind) {
    case edTrackbarDropDown: editor = MakeHidden<TGridTrackbarDropDown>(grid); break;
    case edMemoDropDown: editor = MakeHidden<TGridMemoDropDown>(grid); break;
    case edCalculatorDropDown: editor = MakeHidden<TGridCalculatorDropDown>(grid); break;
    case edTimePickerDropDown: editor = MakeHidden<TGridTimepickerDropDown>(grid); break;
    case edDetailDropDown: editor = MakeHidden<TGridDetailPickerDropDown>(grid); break;
    case edGridDropDown: editor = MakeHidden<TGridGridDropDown>(grid); break;
    case edColorPickerDropDown: editor = MakeHidden<TGridColorDropDown>(grid); break;
    case edImagePickerDropDown: editor = MakeHidden<TGridImageDropDown>(grid); break;
    case edVexGridDropDown: editor = Hidden(grid, GridVexGridDropDown::Make(grid)); break;
    default: return nullptr;
    }
    if (kind != edColorPickerDropDown && kind != edImagePickerDropDown) editor->SetEditorEnabled(true);
    // A picker made in code starts without colours: the grid's offers the sixteen basic ones.
    if (kind == edColorPickerDropDown) static_cast<TVexColorPickerDropDown*>(editor)->AddDefaultColors();
    editor->OnDropDownHeaderButtonClick = [buttonClick](TObject*, int index) { buttonClick(true, index); };
    editor->OnDropDownFooterButtonClick = [buttonClick](TObject*, int index) { buttonClick(false, index); };
    return editor;
}

void Open(TWinControl* control, TEditorType kind, const THeaderAppearance* header, const TFooterAppearance* footer,
          const TRect& R, const std::string& text, TColor cellColor, TColor editorColor)
{
    TVexCustomDropDown* dd = DropDown(control);
    dd->SetDropDownHeader(header);
    dd->SetDropDownFooter(footer);
    dd->SetEnabled(true);
    dd->SetBorderStyle(bsNone);
    dd->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    if (kind == edColorPickerDropDown) {
        // The picker shows its colour, not a text: nothing of an earlier edit's text may show beside the box.
        dd->SetTextDirect(std::string());
        static_cast<TVexColorPickerDropDown*>(dd)->SetSelectedColor(cellColor);
    } else if (kind == edTrackbarDropDown) {
        auto* track = static_cast<TVexTrackBarDropDown*>(dd);
        track->SetPosition(StrToIntDef(text, 0));
        // The edit shows the position the track bar took, within its limits.
        track->SetText(IntToStr(track->Position()));
        dd->SetColor(editorColor);
    } else if (kind == edImagePickerDropDown) {
        // The grid shows the cell's picture (ShowImages) for the image cell types only.
    } else if (kind == edVexGridDropDown) {
        // Its colour came before the application's editor properties.
        GridVexGridDropDown::Fill(dd, text);
    } else if (kind == edGridDropDown) {
        auto* multi = static_cast<TVexMultiColumnDropDown*>(dd);
        multi->BeginUpdate();
        multi->EndUpdate();
        multi->SetItemIndex(text.empty() ? 0 : multi->GetItemIndex(text));
        dd->SetText(text);
    } else {
        dd->SetText(text);
        // The pickers show their colour or picture, not the cell's.
        dd->SetColor(editorColor);
        if (kind == edTimePickerDropDown) {
            TakeCellTime(static_cast<TVexTimePickerDropDown*>(dd), text);
            static_cast<TGridTimepickerDropDown*>(dd)->KeepOpeningText();
        }
        if (kind == edCalculatorDropDown) static_cast<TGridCalculatorDropDown*>(dd)->Opened();
    }
    dd->SetVisible(true);
}

void Focused(TWinControl* control, TEditorType kind, bool selectAll, bool drop)
{
    TVexCustomDropDown* dd = DropDown(control);
    // The memo's caret stays where the click that opened it put it.
    if (kind == edMemoDropDown && !static_cast<TGridMemoDropDown*>(dd)->CaretPlacedByClick()) {
        if (selectAll) dd->SelectAll();
        else dd->SetSelStart(CodePointCount(dd->Text()));
    }
    if (kind == edDetailDropDown) {
        auto* detail = static_cast<TVexDetailDropDown*>(dd);
        const int index = detail->Items()->IndexOf(detail->Text());
        if (index >= 0) detail->SetItemIndex(index);
    }
    if (drop) dd->ShowDropDown();
}

std::string Close(TWinControl* control, TEditorType kind, TColor& color, int& imageIndex)
{
    TVexCustomDropDown* dd = DropDown(control);
    if (dd->DroppedDown()) dd->HideDropDown(false);
    if (kind == edColorPickerDropDown) color = static_cast<TVexColorPickerDropDown*>(dd)->SelectedColor();
    if (kind == edImagePickerDropDown) imageIndex = static_cast<TVexImagePickerDropDown*>(dd)->GetImageIndex();
    std::string text = dd->Text();
    if (kind == edTimePickerDropDown) text = static_cast<TGridTimepickerDropDown*>(dd)->CellText();
    if (kind == edCalculatorDropDown) text = static_cast<TGridCalculatorDropDown*>(dd)->CellText();
    if (kind == edColorPickerDropDown) text = static_cast<TGridColorDropDown*>(dd)->CellText();
    dd->SetEnabled(false);
    dd->SetVisible(false);
    return text;
}

void ShowImages(TWinControl* control, TImageList* images, int index)
{
    auto* picker = dynamic_cast<TVexImagePickerDropDown*>(control);
    if (!picker) return;
    picker->SetImages(images);
    if (picker->Items()->Count() == 0) picker->AddImagesFromImageList();
    picker->SetImageIndex(index);
    const int item = picker->ItemIndex();
    picker->SetText(index == -1 || item < 0 ? std::string() : picker->Items()->Items(item)->Caption());
}

void SetSelectedColor(TWinControl* control, TColor color)
{
    if (auto* picker = dynamic_cast<TVexColorPickerDropDown*>(control)) picker->SetSelectedColor(color);
}

void OnSelect(TWinControl* control, std::function<void()> selected)
{
    if (auto* colors = dynamic_cast<TVexColorPickerDropDown*>(control))
        colors->OnSelect = [selected](TObject*) { selected(); };
    if (auto* images = dynamic_cast<TVexImagePickerDropDown*>(control))
        images->OnSelect = [selected](TObject*) { selected(); };
}

void Choice(TWinControl* control, TColor& color, std::string& text, int& imageIndex)
{
    if (auto* colors = dynamic_cast<TVexColorPickerDropDown*>(control)) {
        color = colors->SelectedColor();
        text = colors->SelectedColorToText();
    }
    if (auto* images = dynamic_cast<TVexImagePickerDropDown*>(control)) imageIndex = images->GetImageIndex();
}

void KeepOpeningValue(TWinControl* control)
{
    if (auto* track = dynamic_cast<TGridTrackbarDropDown*>(control)) track->KeepOpeningText();
    if (auto* colors = dynamic_cast<TGridColorDropDown*>(control)) colors->KeepOpeningColor();
    if (auto* images = dynamic_cast<TGridImageDropDown*>(control)) images->KeepOpeningImage();
}

bool Picked(TWinControl* control)
{
    if (auto* track = dynamic_cast<TGridTrackbarDropDown*>(control)) return track->Moved();
    if (auto* colors = dynamic_cast<TGridColorDropDown*>(control)) return colors->ColorPicked();
    if (auto* images = dynamic_cast<TGridImageDropDown*>(control)) return images->ImagePicked();
    if (auto* calculator = dynamic_cast<TGridCalculatorDropDown*>(control)) return !calculator->ShowsError();
    return true;
}

}  // namespace GridDropDowns
