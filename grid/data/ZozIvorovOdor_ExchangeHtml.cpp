// The HTML export: one table of the cells with a generated style sheet, pictures as JPEG files beside the page.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextConversions.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/HtmlExport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/graphics/ImgList.h"
#include "platform/graphics/Jpeg.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/Unicode.h"
#include "platform/shell/Shell.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Builds one page; the grid's settings are read once, the pictures are numbered from 1.
class THtmlPageWriter {
public:
    THtmlPageWriter(TZozIvorovOdor& grid, const std::string& dir) : G(grid), S(*grid.HTMLSettings()), FDir(dir)
    {
        X = S.XHTML();
    }

    std::string Page();

private:
    TZozIvorovOdor& G;
    const THTMLSettings& S;
    std::string FDir;
    // The page's folder and its "images", held from the first picture on: every picture lands in that folder
    // whatever happens to the names meanwhile, and never through a link at "images".
    std::unique_ptr<TOpenFolder> FPageFolder;
    std::unique_ptr<TFolderWithin> FImages;
    bool X = false;  // XHTML: lower-case tags, quoted attributes, no named entities but the XML ones
    int FPictures = 0;
    std::vector<std::string> FStyles;

    std::string Tag(const char* upper) const { return X ? LowerCase(upper) : std::string(upper); }
    std::string Nbsp() const { return X ? "&#160;" : "&nbsp;"; }
    std::string Break() const { return X ? "<br />" : "<br>"; }
    int StyleClass(int col, int row, bool header, bool& wordWrap);
    std::string Text(const std::string& raw, bool header) const;
    std::string CellContent(int realCol, int row, const std::string& text);
    std::string PictureTag(const TGraphic& g);
    std::string ImageTag(TImageList* list, int index);
};

// The path from the root: relative ones start at the current folder.
std::string AbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    char* cwd = getcwd(nullptr, 0);
    std::string base = cwd ? cwd : "";
    std::free(cwd);
    if (path.empty() || path == ".") return base;
    return IncludeTrailingPathDelimiter(base) + (path.compare(0, 2, "./") == 0 ? path.substr(2) : path);
}

std::string Attr(const std::string& name, const std::string& value) { return " " + name + "=\"" + value + "\""; }

int THtmlPageWriter::StyleClass(int col, int row, bool header, bool& wordWrap)
{
    // As the cell is shown: the grid's word wrap unless the cell's properties say otherwise.
    TCellLook look = G.CellLook(col, row);
    wordWrap = look.WordWrap;
    if (header || G.IsFixed(col, row)) look.Brush.SetColor(G.FixedColor());

    std::vector<std::string> d;
    if (look.Brush.Color() != clNone && S.SaveColor()) d.push_back("background-color: #" + ColorToHTMLHex(ColorToRGB(look.Brush.Color())));
    if (look.Font.Color() != clNone && S.SaveColor()) d.push_back("color: #" + ColorToHTMLHex(ColorToRGB(look.Font.Color())));
    d.push_back("font-size:" + std::to_string(look.Font.Size()) + "pt");
    if (look.Font.Style() & fsItalic) d.push_back("font-style: italic");
    if (look.Font.Style() & fsBold) d.push_back("font-weight: bold");
    d.push_back("font-family: " + look.Font.Name());
    if (look.HA == taRightJustify) d.push_back("text-align: right");
    else if (look.HA == taCenter) d.push_back("text-align: center");
    d.push_back(look.VA == vtaTop ? "vertical-align: top" : look.VA == vtaCenter ? "vertical-align: middle" : "vertical-align: bottom");
    std::string style;
    for (size_t i = 0; i < d.size(); ++i) style += (i ? ";" : "") + d[i];
    for (size_t i = 0; i < FStyles.size(); ++i)
        if (FStyles[i] == style) return static_cast<int>(i);
    FStyles.push_back(style);
    return static_cast<int>(FStyles.size() - 1);
}

// Mark-up is written as it stands (it is meant as mark-up); any other text with its special characters encoded,
// so a "<" or "&" in a cell cannot break the page. Link addresses are quoted and encoded.
std::string THtmlPageWriter::Text(const std::string& raw, bool header) const
{
    const std::string plain = DecodeWideText(raw);
    const bool markup = DetectTextKind(plain, G.EnableHTML()) == tkMarkup;
    const auto encode = [&](const std::string& s) {
        std::string t;
        if (!header && S.ConvertSpecialChars()) t = EncodeHTMLEntities(s, !X);
        else if (!markup) t = EncodeHTMLEntities(s, false);
        else t = s;
        if (X) t = StringReplaceAll(t, "&nbsp;", "&#160;");
        if (!header && S.NonBreakingText()) t = StringReplaceAll(t, " ", Nbsp());
        return StringReplaceAll(t, "\r", Break());
    };
    std::string out = encode(plain);
    if (G.URLShow() && plain.find("</") == std::string::npos) {
        const auto anchor = [&](const std::string& label) {
            return "<a href=\"" + EncodeHTMLEntities(plain, false) + "\">" + encode(label) + "</a>";
        };
        if (const size_t p = plain.find("://"); p != std::string::npos)
            out = anchor(G.URLFull() ? plain : FromCodePoints(ToCodePoints(plain.substr(p + 3)).substr(0, 255)));
        else if (const size_t m = plain.find("mailto:"); m != std::string::npos)
            out = anchor(G.URLFull() ? plain : FromCodePoints(ToCodePoints(plain.substr(m + 7)).substr(0, 255)));
    }
    if (header ? out.empty() : Trim(out).empty()) return Nbsp();
    return out;
}

std::string THtmlPageWriter::PictureTag(const TGraphic& g)
{
    if (!FImages) {
        try {
            FPageFolder = std::make_unique<TOpenFolder>(FDir.empty() ? "." : ExcludeTrailingPathDelimiter(FDir));
        } catch (const EFOpenError& e) {
            // The pictures' folder cannot be made where its parent is none: said as the folder that was wanted.
            throw EFCreateError("Cannot create folder \"" + MessageText(FDir + "images", MessagePathChars) + "\". " +
                                e.Message());
        }
        FImages = std::make_unique<TFolderWithin>(*FPageFolder, "images");
    }
    const std::string name = "img" + std::to_string(++FPictures) + ".jpg";
    const std::string path = FDir + "images/" + name;
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&g)) {
        WriteFileAtomic(FImages->File(name), jpeg->SaveToBytes());
    } else {
        TBitmap bitmap;
        bitmap.SetSize(std::max(1, g.Width()), std::max(1, g.Height()));
        bitmap.Canvas()->Draw(0, 0, &g);
        TJPEGImage out;
        out.Assign(&bitmap);
        WriteFileAtomic(FImages->File(name), out.SaveToBytes());
    }
    const std::string src = FileURL(AbsolutePath(path));
    return X ? "<img src=\"" + src + "\" alt=\"\" />" : "<img src= \"" + src + "\">";
}

std::string THtmlPageWriter::ImageTag(TImageList* list, int index)
{
    TBitmap bitmap;
    list->GetBitmap(index, &bitmap);
    return PictureTag(bitmap);
}

std::string THtmlPageWriter::CellContent(int realCol, int row, const std::string& text)
{
    const TCellGraphic* g = S.ExportImages() ? G.GetCellGraphic(realCol, row) : nullptr;
    if (!g) return text;
    TImageList* list = G.GetCellImageList(realCol, row);
    const int images = G.GridImages() ? G.GridImages()->Count() : 0;
    switch (g->CellType()) {
    case ctBitmap:
        if (const auto* b = dynamic_cast<const TBitmap*>(g->CellBitmap())) return text + PictureTag(*b);
        return text;
    case ctImageList:
        if (list && g->CellIndex() >= 0 && g->CellIndex() < images) return ImageTag(list, g->CellIndex()) + text;
        return text;
    case ctDataImage: {
        // The cell's text is the image's number; the text itself is not written.
        const int index = ValInt(G.GetCellEx(realCol, row));
        if (list && index >= 0 && index < images) return ImageTag(list, index);
        return "";
    }
    case ctNode: return "+" + text;
    case ctImages: {
        const auto* indexes = dynamic_cast<const TIntList*>(g->CellBitmap());
        if (!list || !indexes) return text;
        std::string out;
        for (int i = 0; i < indexes->Count(); ++i)
            if ((*indexes)[i] >= 0 && (*indexes)[i] < list->Count()) out += ImageTag(list, (*indexes)[i]);
        return out + text;
    }
    case ctPicture:
        if (const auto* p = dynamic_cast<const TPicture*>(g->CellBitmap()); p && p->Graphic() && !p->Graphic()->Empty())
            return text + PictureTag(*p->Graphic());
        return text;
    default: return text;
    }
}

std::string THtmlPageWriter::Page()
{
    const bool saveFixedRows = G.SaveFixedCells() || G.SaveFixedRows();
    const int s = G.SaveFixedCells() || G.SaveFixedCols() ? 0 : G.FixedCols();
    int t = saveFixedRows ? 0 : G.FixedRows();
    const bool headerRow = G.FixedRows() > 0 && saveFixedRows;
    const TIntList& widths = *S.ColWidths();

    std::string rows;
    const auto cellLine = [&](int c, int r, bool header) {
        const int rc = G.RealColIndex(c);
        if (!G.IsBaseCell(rc, r)) return;  // covered by a merge: the base cell carries the spans
        bool wordWrap = false;
        const int cls = StyleClass(c, r, header, wordWrap);
        std::string line = "<" + Tag("TD") + " class=\"c" + std::to_string(cls) + "\"";
        const TPoint span = G.CellSpan(rc, r);
        if (span.X > 0) line += X ? Attr("colspan", std::to_string(span.X + 1)) : Attr("COLSPAN", std::to_string(span.X + 1));
        if (span.Y > 0) line += X ? Attr("rowspan", std::to_string(span.Y + 1)) : Attr("ROWSPAN", std::to_string(span.Y + 1));
        if (!wordWrap) line += X ? " nowrap=\"nowrap\"" : " nowrap";
        if (header && c < widths.Count()) line += X ? Attr("width", std::to_string(widths[c])) : " WIDTH=" + std::to_string(widths[c]);
        if (!header && !headerRow && c - s >= 0 && c - s < widths.Count())
            line += X ? Attr("width", std::to_string(widths[c - s])) : " width=" + std::to_string(widths[c - s]);
        line += ">" + CellContent(rc, r, Text(G.SaveCell(rc, r), header)) + "</td>\r\n";
        rows += line;
    };
    const auto row = [&](int r, bool header) {
        rows += "<" + Tag("TR") + ">\r\n";
        for (int c = s; c < G.ColCount(); ++c) cellLine(c, r, header);
        rows += "</" + Tag("TR") + ">\r\n";
    };

    if (headerRow) {
        row(0, true);
        t = 1;
    }
    G.ExportNotification(esExportStart, t);
    for (int r = t; r < G.RowCount(); ++r) {
        G.ExportNotification(esExportNextRow, r);
        row(r, false);
    }
    G.ExportNotification(esExportDone, -1);

    std::string page;
    if (X)
        page += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
                "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
                "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n";
    page += S.PrefixTag();
    page += "<style>\r\n";
    for (size_t i = 0; i < FStyles.size(); ++i) page += ".c" + std::to_string(i) + " {" + FStyles[i] + "}\r\n";
    page += "</style>\r\n";
    const auto num = [](int v) { return "\"" + std::to_string(v) + "\""; };
    // One tag for both forms, only case and quoting differ; with a table style there are two blanks before the
    // width as well.
    page += "<" + Tag("TABLE") + " " + Tag("BORDER") + "=" + num(S.BorderSize()) + " " + Tag("CELLSPACING") + "=" +
            num(S.CellSpacing()) + " " + Tag("CELLPADDING") + "=" + num(S.CellPadding()) + " ";
    if (!S.Summary().empty()) page += Tag("SUMMARY") + "=\"" + EncodeHTMLEntities(S.Summary(), false) + "\" ";
    if (!S.TableStyle().empty()) page += " " + S.TableStyle() + " ";
    page += " " + Tag("WIDTH") + "=\"" + std::to_string(S.Width()) + "%\">\r\n";
    page += rows;
    page += "</" + Tag("TABLE") + ">\r\n";
    if (!S.SuffixTag().empty()) page += S.SuffixTag() + "\r\n";
    if (X) page += "</html>\r\n";
    return page;
}

// Lines of a text file, or none when it cannot be read; `read` (where given) gets the file read.
std::vector<std::string> FileLines(const std::string& path, bool raise, TFileVersion* read = nullptr)
{
    TStringList lines;
    TFileVersion ignored;
    try {
        LoadImportLines(lines, path, read ? *read : ignored);
    } catch (const Exception&) {
        if (raise) throw;
        return {};
    }
    return std::vector<std::string>(lines.begin(), lines.end());
}

}  // namespace

std::string HtmlAsciiBytes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t ch : ToCodePoints(text)) {
        if (ch < 0x80) out += static_cast<char>(ch);
        else out += "&#" + std::to_string(static_cast<uint32_t>(ch)) + ";";
    }
    return out;
}

std::string TZozIvorovOdor::SaveToHTMLString(const std::string& Dir)
{
    return THtmlPageWriter(*this, Dir).Page();
}

namespace {

void WriteHtmlFile(TZozIvorovOdor& grid, const std::string& FileName, bool Show, bool Unicode, bool append)
{
    const THTMLSettings& s = *grid.HTMLSettings();
    std::vector<std::string> lines;
    // A page to append to is read whole or not at all: one that cannot be read is never written over. A missing
    // one is made.
    TFileVersion read;
    if (append && RegularFilePresent(FileName)) lines = FileLines(FileName, true, &read);
    if (!s.HeaderFile().empty())
        for (auto& l : FileLines(s.HeaderFile(), true)) lines.push_back(std::move(l));
    // Pictures go beside the page, named by an absolute path so the page's file URLs are whole.
    std::string dir = StringReplaceAll(ExtractFilePath(FileName), "\\", "/");
    dir = IncludeTrailingPathDelimiter(AbsolutePath(dir));
    lines.push_back(grid.SaveToHTMLString(dir));
    if (!s.FooterFile().empty())
        for (auto& l : FileLines(s.FooterFile(), true)) lines.push_back(std::move(l));
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    // An XHTML page is UTF-8, as its prolog says; the "Unicode" page is UTF-16 little-endian with a byte-order mark;
    // 7-bit files keep every other character as a reference.
    std::string bytes;
    if (s.XHTML()) bytes = text;
    else if (Unicode) bytes = EncodeText(text, TTextEncoding::Utf16LE);
    else bytes = HtmlAsciiBytes(text);
    WriteExportFile(FileName, bytes, append ? &read : nullptr);
    if (Show || s.AutoPreview()) ShellOpenFile(FileName);
}

}  // namespace

void TZozIvorovOdor::SaveToHTML(const std::string& FileName, bool Show, bool Unicode)
{
    WriteHtmlFile(*this, FileName, Show, Unicode, false);
}

void TZozIvorovOdor::AppendToHTML(const std::string& FileName, bool Show, bool Unicode)
{
    WriteHtmlFile(*this, FileName, Show, Unicode, true);
}
