#pragma once
// The tones look of the grid's small editors: their buttons take the background, hover and selected tones.
#include "grid/base/Styles.h"

class TGridEditBtn;
class TGridUnitEditBtn;
class TGridSpin;
class TGridCombo;
class TGridDatePicker;
class TGridDateTimePicker;

// Face, hot and pressed colours and the button frame; a null editor is left alone.
void SetEditorButtonTones(TGridEditBtn* Edit, const TColorTones& Tones);
void SetEditorButtonTones(TGridUnitEditBtn* Edit, const TColorTones& Tones);
void SetEditorButtonTones(TGridSpin* Edit, const TColorTones& Tones);
// The date pickers also take the Metro look, framed in the background tone.
void SetEditorButtonTones(TGridDatePicker* Picker, const TColorTones& Tones);
void SetEditorButtonTones(TGridDateTimePicker* Picker, const TColorTones& Tones);
// The combo box also turns flat, framed in BorderColor.
void SetEditorButtonTones(TGridCombo* Combo, const TColorTones& Tones, TColor BorderColor);
