#pragma once
// A picture a cell refers to by file name: it is read from disk whenever it is measured or drawn, so the cell
// always shows the file as it is now.
#include "platform/graphics/Graphics.h"

#include <string>

class TFilePicture : public TPersistent {
public:
    const std::string& Filename() const { return FFilename; }
    // Stores the name and reads the picture's size. A file that cannot be read or decoded raises the picture
    // loading error, and the size becomes 0 x 0; an empty name just clears the size. The name comes from data:
    // anything but a regular file of at most PictureFileLimit bytes is refused without waiting on it.
    void SetFilename(const std::string& value);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Draws the file stretched into R; nothing when there is no name or the file cannot be read or decoded
    // (painting goes on for the other cells).
    void DrawPicture(TCanvas* Canvas, const TRect& R) const;
    void Assign(const TPersistent* Source) override;

private:
    std::string FFilename;
    int FWidth = 0;
    int FHeight = 0;
};
