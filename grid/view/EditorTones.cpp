/*
 * Gives the grid's small editors the tones look. Each overload passes its editor, or the editor's
 * button, to one shared setter. That setter maps the background, hover and selected brush colours
 * to the face, hot and pressed colours, and the background border colour to the frame. The pickers
 * and the combo add their own frame and style on top, and every overload leaves a null editor
 * alone.
 */
#include "grid/view/EditorTones.h"

#include "grid/view/GridCombo.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridEditors.h"

namespace {

template <typename TButton>
void SetButtonColours(TButton* b, const TColorTones& t)
{
    b->SetButtonColor(t.Background.BrushColor);
    b->SetButtonColorHot(t.Hover.BrushColor);
    b->SetButtonColorDown(t.Selected.BrushColor);
    b->SetButtonBorderColor(t.Background.BorderColor);
}

// The pickers take the button colours on themselves rather than on a child Button() as the edit
// kinds do.
template <typename TPicker>
void SetPickerTones(TPicker* picker, const TColorTones& t)
{
    if (!picker) return;
    SetButtonColours(picker, t);
    picker->SetBorderColor(t.Background.BrushColor);
    picker->SetMetroStyle(true);
}

}  // namespace

void SetEditorButtonTones(TGridEditBtn* Edit, const TColorTones& Tones)
{
    if (Edit) SetButtonColours(Edit->Button(), Tones);
}

void SetEditorButtonTones(TGridUnitEditBtn* Edit, const TColorTones& Tones)
{
    if (Edit) SetButtonColours(Edit->Button(), Tones);
}

void SetEditorButtonTones(TGridSpin* Edit, const TColorTones& Tones)
{
    if (Edit) SetButtonColours(Edit->Button(), Tones);
}

void SetEditorButtonTones(TGridDatePicker* Picker, const TColorTones& Tones) { SetPickerTones(Picker, Tones); }

void SetEditorButtonTones(TGridDateTimePicker* Picker, const TColorTones& Tones) { SetPickerTones(Picker, Tones); }

void SetEditorButtonTones(TGridCombo* Combo, const TColorTones& Tones, TColor BorderColor)
{
    if (!Combo) return;
    SetButtonColours(Combo, Tones);
    Combo->SetBorderColor(BorderColor);
    Combo->SetFlat(true);
}
