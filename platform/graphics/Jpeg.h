#pragma once
// JPEG pictures, decoded and encoded with libjpeg.
#include "platform/graphics/Graphics.h"

enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };
enum TJPEGPerformance { jpBestQuality, jpBestSpeed };

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    bool Empty() const override;
    int Width() const override;   // of the decoded picture, after Scale
    int Height() const override;
    // 1..100, used when saving.
    int CompressionQuality() const { return FQuality; }
    void SetCompressionQuality(int value);
    bool Grayscale() const { return FGrayscale; }
    void SetGrayscale(bool value);   // decodes (and saves) in shades of grey
    TJPEGScale Scale() const { return FScale; }
    void SetScale(TJPEGScale value);  // decodes at 1/1, 1/2, 1/4 or 1/8 of the size
    TJPEGPerformance Performance() const { return FPerformance; }
    void SetPerformance(TJPEGPerformance value);
    bool ProgressiveEncoding() const { return FProgressive; }
    void SetProgressiveEncoding(bool value) { FProgressive = value; }

    void Assign(const TPersistent* source) override;  // from a JPEG image, a bitmap or a raster graphic
    void AssignTo(TBitmap& bitmap) const;
    void DIBNeeded() const;          // decodes now; raises EInvalidGraphic on bad data
    void Compress();                 // encodes the pixels now
    void LoadFromBytes(const std::string& bytes) override;
    std::string SaveToBytes() const override;
    std::unique_ptr<TGraphic> Clone() const override;
    std::string ClassName() const override { return "TJPEGImage"; }

    struct TImpl;
    TImpl& Impl() const { return *FImpl; }

protected:
    void Draw(TCanvas& canvas, const TRect& r) const override;

private:
    int FQuality = 90;
    bool FGrayscale = false;
    TJPEGScale FScale = jsFullSize;
    TJPEGPerformance FPerformance = jpBestQuality;
    bool FProgressive = false;
    std::unique_ptr<TImpl> FImpl;
};
