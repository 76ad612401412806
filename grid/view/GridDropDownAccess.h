#pragma once
// What the grid does with its drop-down editors. The grid knows the drop-downs as windowed controls and reaches
// them through these functions, so that its files need not include the drop-downs' headers.
#include "grid/base/GridTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

#include <functional>
#include <string>

class TComponent;
class TWinControl;
class TImageList;
class THeaderAppearance;
class TFooterAppearance;

namespace GridDropDowns {

// The kinds with a drop-down editor here.
inline bool HasEditor(TEditorType kind) { return kind >= edTrackbarDropDown && kind <= edVexGridDropDown; }

// A hidden, disabled drop-down editor of `kind`, owned by and parented to the grid; its header and footer
// buttons report to `buttonClick` (true for the header).
TWinControl* Make(TComponent* grid, TEditorType kind, std::function<void(bool header, int index)> buttonClick);
// Takes the control look's header and footer, takes the bounds R and shows the cell's text or colour; the track
// bar takes the text as its position.
void Open(TWinControl* editor, TEditorType kind, const THeaderAppearance* header, const TFooterAppearance* footer,
          const TRect& R, const std::string& text, TColor cellColor, TColor editorColor);
// After the focus arrived: the memo's text selected (`selectAll`, so that the character that started the edit
// replaces it) or the caret after it, and the list open at once when asked.
void Focused(TWinControl* editor, TEditorType kind, bool selectAll, bool drop);
// Closes the list and answers the text for the cell; the colour picker also gives its colour, the image picker
// its image index.
std::string Close(TWinControl* editor, TEditorType kind, TColor& color, int& imageIndex);
void SetSelectedColor(TWinControl* editor, TColor color);
// The image picker takes the pictures (its items made from them when it has none yet) and the image `index`, and
// shows the chosen item's caption.
void ShowImages(TWinControl* editor, TImageList* images, int index);
// The colour and image pickers tell `selected` when the user picks; Choice reads what a picker holds (colour and its
// text, or the image index) and leaves the values of another kind of editor alone.
void OnSelect(TWinControl* editor, std::function<void()> selected);
void Choice(TWinControl* editor, TColor& color, std::string& text, int& imageIndex);
// The colour and image pickers and the track bar keep the value they opened with; Picked tells whether the user
// left another one (always true for the other drop-downs, but for a calculator that shows an error).
void KeepOpeningValue(TWinControl* editor);
bool Picked(TWinControl* editor);

}  // namespace GridDropDowns
