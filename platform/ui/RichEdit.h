#pragma once
// The rich edit: a multi-line edit whose characters carry a format. Documents come in and go out as runs of
// characters sharing one format; reading and writing a file format (RTF) is the caller's.
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

// Characters sharing one format. Offset is the vertical offset in twips: above 0 superscript, below 0 subscript
// (the control knows the two positions only, not their distance). A run without a font name, size or colour
// shows in the control's own.
struct TRichRun {
    std::string Text;  // UTF-8; lines end in CR LF
    int Offset = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    std::string FontName = {};
    int FontSize = 0;  // half-points; 0 none
    int Color = -1;    // 0x00BBGGRR; -1 none
    bool operator==(const TRichRun&) const = default;
    bool SameFormat(const TRichRun& o) const
    {
        return Offset == o.Offset && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline &&
               Strike == o.Strike && FontName == o.FontName && FontSize == o.FontSize && Color == o.Color;
    }
};

// What the text asks for at the control's width: the content's width and height in pixels.
using TRichResizeEvent = std::function<void(TObject* Sender, int Width, int Height)>;

class TRichEdit : public TCustomEdit {
public:
    explicit TRichEdit(TComponent* AOwner);
    ~TRichEdit() override;
    std::string ClassName() const override { return "TRichEdit"; }

    // The characters without their format, lines joined by CR LF.
    std::string Text() const override;
    void SetText(const std::string& value) override;
    // The document as runs; adjacent runs of one format are joined.
    std::vector<TRichRun> Runs() const;
    void SetRuns(const std::vector<TRichRun>& runs);
    // The vertical offset of the selection's first character (of the typing position without a selection);
    // setting it formats the whole selection.
    int SelOffset() const;
    void SetSelOffset(int twips);
    // Whether the selection stays shown while another control has the focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);

    // The content's size changed (EN_REQUESTRESIZE).
    TRichResizeEvent OnResizeRequest;
    TNotifyEvent OnSelectionChange;

protected:
    void CreateEditor() override;
    void UpdateNative() override;
    // Return makes a new line: the edit keeps every key.
    void Dispatch(TMessage& message) override;

private:
    std::vector<TRichRun> FRuns;  // the document while there is no window
    bool FHideSelection = true;
};
