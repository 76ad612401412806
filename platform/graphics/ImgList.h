#pragma once
// A list of same-sized images, drawn by index (toolbar and action images, grid glyphs).
#include "platform/graphics/Graphics.h"

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);
    TImageList(int width, int height);
    ~TImageList() override;

    int Width() const { return FWidth; }
    void SetWidth(int value);    // clears the list, as a Windows image list does
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Count() const;
    // Adds the images a bitmap holds side by side (its width / Width of them); `mask`, when given, marks the
    // transparent pixels in white. Answer the index of the first added image, -1 when none was added.
    int Add(const TBitmap* image, const TBitmap* mask);
    // As Add, with every pixel of colour `maskColor` transparent.
    int AddMasked(const TBitmap* image, TColor maskColor);
    int AddIcon(const TIcon* icon);
    void Replace(int index, const TBitmap* image, const TBitmap* mask);
    void Delete(int index);
    void Clear();
    // Draws image `index` with its top-left at (x, y); disabled images are drawn greyed. An index outside
    // the list draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    void Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, bool enabled) const;
    bool GetBitmap(int index, TBitmap* image) const;  // the image on a clBtnFace background
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor value) { FBkColor = value; }

    TNotifyEvent OnChange;
    std::string ClassName() const override { return "TImageList"; }

    struct TImpl;
    TImpl& Impl() const { return *FImpl; }

private:
    void Changed();
    int FWidth = 16;
    int FHeight = 16;
    TColor FBkColor = clNone;
    std::unique_ptr<TImpl> FImpl;
};
using TCustomImageList = TImageList;
