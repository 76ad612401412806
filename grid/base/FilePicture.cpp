/*
 * Keeps a file name and the picture's size, and reads the file again each time the picture is
 * drawn, so no picture data is held between calls.
 */
#include "grid/base/FilePicture.h"

void TFilePicture::SetFilename(const std::string& value)
{
    FFilename = value;
    // The size is cleared before loading, so a load that raises leaves the new name stored with a
    // 0 x 0 size.
    FWidth = 0;
    FHeight = 0;
    if (value.empty()) return;
    TPicture picture;
    picture.LoadFromFile(value, PictureFileLimit);
    FWidth = picture.Width();
    FHeight = picture.Height();
}

void TFilePicture::DrawPicture(TCanvas* Canvas, const TRect& R) const
{
    if (FFilename.empty()) return;
    TPicture picture;
    try {
        picture.LoadFromFile(FFilename, PictureFileLimit);
    } catch (const Exception&) {
        return;  // a missing or broken file leaves the cell empty; an error box on every repaint helps no one
    }
    if (picture.Graphic()) Canvas->StretchDraw(R, picture.Graphic());
}

void TFilePicture::Assign(const TPersistent* Source)
{
    if (const auto* other = dynamic_cast<const TFilePicture*>(Source)) {
        FFilename = other->FFilename;
        FWidth = other->FWidth;
        FHeight = other->FHeight;
        return;
    }
    TPersistent::Assign(Source);
}
