#pragma once
// State of one RenderMarkup call, shared by the line layout (MarkupRender.cpp) and the pictures and
// controls that take room in a line (MarkupRender_Items.cpp).
#include "grid/base/MarkupRender.h"
#include "grid/base/TextDirection.h"

#include <memory>
#include <string>

class THTMLPicture;

// Whether the theme library draws controls; the layer has none, so controls take their classic look.
bool MarkupThemesActive();

// The parameters of one call, and where its answers go.
struct TMarkupRenderArgs {
    TCanvas* Canvas;
    TRect Bounds;
    TCustomImageList* Images;
    int MouseX, MouseY;
    int FocusAnchor, HoverAnchor, ShadowOffset;
    bool HitTestOnly, MeasureOnly, Printing, KeepFontColor, BlinkOn, HoverOnlyStyle, WordWrap, MousePressed;
    double PrintScale;
    TColor AnchorColor, HoverBackColor, HoverFontColor, ShadowColor;
    std::string& AnchorAtPoint;
    std::string& PlainText;
    std::string& FocusedAnchorRef;
    std::string& AnchorTitleAtPoint;
    int& MaxLineWidth;
    int& TotalHeight;
    int& AnchorCount;
    int& AnchorNumberAtPoint;
    TRect& AnchorRectAtPoint;
    TRect& ControlRect;
    std::string& ControlID;
    std::string& ControlValue;
    std::string& ControlType;
    THTMLPictureCache* PictureCache;
    TPictureContainer* Pictures;
    HWND ThemeWindow;
    uint8_t BiDiMode;
};

// What one line carries from its layout pass into its drawing (or hit-test) pass.
struct TMarkupLine {
    int X = 0;            // pixels from the line's left
    int Height = 0;
    int SubDepth = 0;
    int SupHeight = 0;
    int Lift = 0;         // text raised by a picture aligned to the top or middle
    bool AnchorHit = false;
    bool ItemHit = false;
    // Right to left: the line's words as laid out, where they are drawn, and the anchors its words belong to
    // (hit-tested once the line's words are all placed).
    std::vector<TLineWord> Words;
    std::vector<TWordPlace> Places;
    struct TWordAnchor {
        size_t Word;
        std::string Href, Title;
        int Number;
    };
    std::vector<TWordAnchor> WordAnchors;
};

// The flags a line starts with, so that its second pass starts where its first did.
struct TMarkupCarry {
    bool InAnchor = false;
    std::string Href, Title;
    int AnchorCount = 0, ListLevel = 0, PictureCounter = 0;
    bool Hidden = false, Shadow = false, ErrorMark = false;
};

class TMarkupRenderer {
public:
    explicit TMarkupRenderer(TMarkupRenderArgs& a) : A(a), C(a.Canvas) {}
    bool Run(const std::string& text);

private:
    enum class TPass { Layout, Draw, HitTest };

    // ---- Lines (MarkupRender.cpp)
    std::string Pass(std::string& text, const TRect& lineRect, TMarkupLine& line, TPass pass);
    // Carries out the tag `text` begins with; answers false when it did not fit on the line (it then starts
    // the next line and is not consumed).
    // `lineRect` is the line's rectangle less the subscript depth, `rect` the one the pass was given.
    bool Tag(const std::string& tag, const TRect& lineRect, const TRect& rect, TMarkupLine& line, TPass pass,
             bool& lineEnds);
    void DrawPiece(const std::string& piece, const TRect& r, int width);
    void DrawZigzag(int left, int right, int bottom);
    TMarkupCarry Carry() const;
    void Restore(const TMarkupCarry& carry);
    int GH() const;  // height of "gh" in the canvas font
    TColor Back() const;
    void SetBack(TColor color);
    bool Styled() const;

    // ---- Pictures and controls (MarkupRender_Items.cpp)
    // Answers false when the item did not fit and starts the next line.
    bool Picture(const std::string& tag, const TRect& lineRect, TMarkupLine& line, TPass pass);
    bool Control(const std::string& tag, const TRect& lineRect, TMarkupLine& line, TPass pass);
    void BodyBackground(const std::string& source);
    THTMLPicture* FindPicture(const std::string& source);
    // Places an item of `width` x `height`; false when it does not fit.
    bool Fit(int width, int height, const TRect& lineRect, TMarkupLine& line, TPass pass);
    bool Drawing(TPass pass) const { return pass == TPass::Draw; }
    // Hit-tests are made in the last pass of a line, which has the line at its aligned place.
    bool HitPass(TPass pass) const { return pass != TPass::Layout || A.MeasureOnly; }
    int PieceBottom(const TRect& lineRect, const TMarkupLine& line) const;
    int BandBottom(const TRect& rect, const TMarkupLine& line, TPass pass) const;

    TMarkupRenderArgs& A;
    TCanvas* C;
    std::unique_ptr<TFont> FBaseFont, FLayoutFont, FDrawFont;
    TColor FEntryBrushColor = clNone;
    bool FThemed = false;
    unsigned FFlags = 0;

    bool FInAnchor = false;
    std::string FHref, FTitle;
    int FListLevel = 0, FPictureCounter = 0, FPictureAtPoint = -1;
    bool FHidden = false, FShadow = false, FErrorMark = false, FParaBand = false, FSub = false, FSup = false;
    bool FListItemOnLine = false;
    std::string FLineVisible;  // the pieces of the line so far
    int FTrailing = 0;         // width of the blank that ends the line's last piece

    // Saved colours
    TColor FAnchorBack = clNone, FAnchorText = clNone;
    bool FAnchorBackSet = false, FAnchorTextSet = false;
    TColor FFontBack = clNone, FHiText = clNone, FHiBack = clNone, FParaBack = clNone;

    // The anchor whose rectangle is recorded at its closing tag
    bool FRecordAnchor = false;
    int FAnchorStartX = 0;
    bool FAnchorStartedOnLine = false;
    // Focus rectangle of the focused anchor
    bool FFocusOpen = false;
    TRect FFocusRect;

    int FAlign = 0;  // 0 left, 1 right, 2 centre
    int FIndent = 0;
    int FTurnSaved = 0;
    bool FTurned = false;
};

