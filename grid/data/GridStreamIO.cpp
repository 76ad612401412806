/*
 * Writes and reads the records of the grid stream. Each record class puts its fields into a
 * TRecordBuilder under fixed property names, and TGridIORecord wraps them with the class name into
 * one stream record. On reading it checks that name and hands each stored property, in stream
 * order, to the class's ReadProperty. Optional values are left out while they hold their default,
 * so a read sets only what the record carries. Pictures travel as their graphic's class name
 * followed by the graphic's bytes, and only the five classes NewGraphic knows are rebuilt.
 */
#include "grid/data/GridStreamIO.h"

#include "platform/graphics/Jpeg.h"

#include <memory>

namespace {

// An enumeration read from outside must name one of its values.
template <class E>
E RecordEnum(const TRecordProperty& p, int last)
{
    const int32_t v = RecordInt(p);
    // last is the enumeration's highest value, which each caller passes (taCenter for TAlignment,
    // for example); a negative or larger number raises instead of being cast.
    if (v < 0 || v > last) throw EReadError("Invalid property value");
    return static_cast<E>(v);
}

int32_t ColorValue(TColor c) { return static_cast<int32_t>(c); }

// A picture's data: its graphic's class name (1-byte length) and the graphic's own bytes.
std::string PictureData(const TGraphic& g)
{
    const std::string name = g.ClassName();
    // The layout is one byte holding the name's length, then the name, then SaveToBytes: a TBitmap
    // gives 7, "TBitmap" and then its bytes.
    return std::string(1, static_cast<char>(name.size())) + name + g.SaveToBytes();
}

std::unique_ptr<TGraphic> NewGraphic(const std::string& className)
{
    if (className == "TBitmap") return std::make_unique<TBitmap>();
    if (className == "TIcon") return std::make_unique<TIcon>();
    if (className == "TGIFImage") return std::make_unique<TGIFImage>();
    if (className == "TPngImage") return std::make_unique<TPngImage>();
    if (className == "TJPEGImage") return std::make_unique<TJPEGImage>();
    // Any other class name raises EReadError, so only these five graphic classes are read back.
    throw EReadError("Invalid property value");
}

void ReadPictureData(TPicture& picture, const std::string& data)
{
    if (data.empty()) throw EReadError("Invalid property value");
    const size_t n = static_cast<unsigned char>(data[0]);
    // The length byte must not point past the end: with n = 7 the data needs at least 8 bytes. The
    // graphic's bytes are everything after the name and may be empty.
    if (n + 1 > data.size()) throw EReadError("Invalid property value");
    auto g = NewGraphic(data.substr(1, n));
    g->LoadFromBytes(data.substr(n + 1));
    // The graphic is built and loaded before the picture sees it, so a load that throws leaves the
    // picture unchanged.
    picture.SetGraphic(g.get());
}

}  // namespace

// ---- Records

void TGridIORecord::WriteComponent(TStream& Stream) const
{
    TStreamRecord r;
    r.ClassName = IOClassName();
    TRecordBuilder b(r.Properties);
    WriteProperties(b);
    // All properties are gathered before anything is written to the stream.
    WriteRecord(Stream, r);
}

void TGridIORecord::ReadComponent(TStream& Stream)
{
    const TStreamRecord r = ReadRecord(Stream);
    // This is checked before any property is applied, so a record of another class changes no
    // field.
    if (r.ClassName != IOClassName()) throw EReadError("Invalid stream format");
    // Properties absent from the record leave their fields as they were, so a reused record keeps
    // the values from the previous read.
    for (const auto& p : r.Properties) ReadProperty(p);
}

// ---- Grid size

void TGridPropIO::WriteProperties(TRecordBuilder& b) const
{
    b.Int("ColCount", ColCount);
    b.Int("RowCount", RowCount);
    if (!ColWidths.empty()) b.String("ColWidths", ColWidths);
    if (!RowHeights.empty()) b.String("RowHeights", RowHeights);
    b.Bool("FullGrid", FullGrid);
    b.Int("ID", ID);
}

void TGridPropIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name == "ColCount") ColCount = RecordInt(p);
    else if (p.Name == "RowCount") RowCount = RecordInt(p);
    else if (p.Name == "ColWidths") ColWidths = RecordString(p);
    else if (p.Name == "RowHeights") RowHeights = RecordString(p);
    else if (p.Name == "FullGrid") FullGrid = RecordBool(p);
    else if (p.Name == "ID") ID = RecordInt(p);
    else RecordUnknownProperty(p);
}

// ---- Cell

void TGridCellIO::WriteProperties(TRecordBuilder& b) const
{
    b.Int("Col", Col);
    b.Int("Row", Row);
    // An empty cell text is left out, and reading such a record leaves Cell unchanged.
    if (!Cell.empty()) b.String("Cell", Cell);
    b.Bool("HasProp", HasProp);
}

void TGridCellIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name == "Col") Col = RecordInt(p);
    else if (p.Name == "Row") Row = RecordInt(p);
    else if (p.Name == "Cell") Cell = RecordString(p);
    else if (p.Name == "HasProp") HasProp = RecordBool(p);
    else RecordUnknownProperty(p);
}

// ---- Cell properties

TGridCellPropIO::TGridCellPropIO(TComponent* AOwner, TCellPropertiesOwner* Grid)
    : TGridIORecord(AOwner), CellProperties(Grid, 0, 0)
{
}

void TGridCellPropIO::WriteProperties(TRecordBuilder& b) const
{
    const TCellProperties& c = CellProperties;
    // The cell's properties go into a nested object, while HasGraphic stays at the top level of
    // the record beside it.
    TRecordBuilder o(b.Object("CellProperties"));
    o.Bool("IsBaseCell", c.IsBaseCell());
    o.Int("CellSpanX", c.CellSpanX());
    o.Int("CellSpanY", c.CellSpanY());
    o.Int("Alignment", c.Alignment());
    o.Int("BorderColor", ColorValue(c.BorderColor()));
    o.Int("BorderWidth", c.BorderWidth());
    o.Int("BrushColor", ColorValue(c.BrushColor()));
    o.Int("BrushColorTo", ColorValue(c.BrushColorTo()));
    o.Int("BrushStyle", c.BrushStyle());
    o.Int("FontColor", ColorValue(c.FontColor()));
    if (!c.FontName().empty()) o.String("FontName", c.FontName());
    o.Int("FontSize", c.FontSize());
    // The style set is written as its integer value and read back masked to its low four bits.
    o.Int("FontStyle", static_cast<int32_t>(c.FontStyle()));
    o.Int("Editor", c.Editor());
    o.Int("GradientDirection", c.GradientDirection());
    o.Bool("ReadOnly", c.ReadOnly());
    o.Int("VAlignment", c.VAlignment());
    o.Bool("WordWrap", c.WordWrap());
    o.Int("NodeLevel", c.NodeLevel());
    b.Bool("HasGraphic", HasGraphic);
}

void TGridCellPropIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name == "HasGraphic") {
        HasGraphic = RecordBool(p);
        return;
    }
    // Any top-level name other than the two known ones goes to RecordUnknownProperty.
    if (p.Name != "CellProperties") RecordUnknownProperty(p);
    TCellProperties& c = CellProperties;
    for (const auto& q : RecordObject(p)) {
        const std::string& n = q.Name;
        if (n == "IsBaseCell") c.SetIsBaseCell(RecordBool(q));
        else if (n == "CellSpanX") c.SetCellSpanX(RecordInt(q));
        else if (n == "CellSpanY") c.SetCellSpanY(RecordInt(q));
        else if (n == "Alignment") c.SetAlignment(RecordEnum<TAlignment>(q, taCenter));
        else if (n == "BorderColor") c.SetBorderColor(static_cast<TColor>(RecordInt(q)));
        else if (n == "BorderWidth") c.SetBorderWidth(RecordInt(q));
        else if (n == "BrushColor") c.SetBrushColor(static_cast<TColor>(RecordInt(q)));
        else if (n == "BrushColorTo") c.SetBrushColorTo(static_cast<TColor>(RecordInt(q)));
        else if (n == "BrushStyle") c.SetBrushStyle(RecordEnum<TBrushStyle>(q, bsDiagCross));
        else if (n == "FontColor") c.SetFontColor(static_cast<TColor>(RecordInt(q)));
        else if (n == "FontName") c.SetFontName(RecordString(q));
        else if (n == "FontSize") c.SetFontSize(RecordInt(q));
        else if (n == "FontStyle") c.SetFontStyle(static_cast<TFontStyles>(RecordInt(q)) & 0xF);
        else if (n == "Editor") c.SetEditor(RecordEnum<TEditorType>(q, edMaskEditBtn));
        else if (n == "GradientDirection")
            c.SetGradientDirection(RecordEnum<TCellGradientDirection>(q, GradientHorizontal));
        else if (n == "ReadOnly") c.SetReadOnly(RecordBool(q));
        else if (n == "VAlignment") c.SetVAlignment(RecordEnum<TVAlignment>(q, vtaBottom));
        else if (n == "WordWrap") c.SetWordWrap(RecordBool(q));
        else if (n == "NodeLevel") c.SetNodeLevel(RecordInt(q));
        // Streams of other writers may carry these references; they name nothing here.
        else if (n == "CellObject" || n == "Control") continue;
        else RecordUnknownProperty(q);
    }
}

// ---- Cell graphic

void TGridGraphicIO::WriteProperties(TRecordBuilder& b) const
{
    const TCellGraphic& g = CellGraphic;
    TRecordBuilder o(b.Object("CellGraphic"));
    o.Int("CellType", g.CellType());
    o.Int("CellVAlign", g.CellVAlign());
    o.Int("CellHAlign", g.CellHAlign());
    o.Int("CellIndex", g.CellIndex());
    o.Bool("CellTransparent", g.CellTransparent());
    o.Bool("CellCreated", g.CellCreated());
    o.Bool("CellBoolean", g.CellBoolean());
    o.Int("CellCheckBoxState", g.CellCheckBoxState());
    o.Int("CellAngle", g.CellAngle());
    // CellValue, CellText, the two colours and Balloon are written only when they differ from 0,
    // empty, clNone and false; Reset restores exactly those values.
    if (g.CellValue() != 0) o.Double("CellValue", g.CellValue());
    o.Int("CellErrFrom", g.CellErrFrom());
    o.Int("CellErrLen", g.CellErrLen());
    if (!g.CellText().empty()) o.String("CellText", g.CellText());
    // The colours some kinds keep beside their other fields (progress bars and pies, ranges, shapes, ratings):
    // values only, never an object.
    if (g.CellBitmapColor() != clNone) o.Int("CellBitmapColor", ColorValue(g.CellBitmapColor()));
    if (g.CellIconColor() != clNone) o.Int("CellIconColor", ColorValue(g.CellIconColor()));
    // Balloon goes to the top level of the record, outside the CellGraphic object.
    if (Balloon) b.Bool("Balloon", true);
}

// Call this before each ReadComponent. The fields set here are the ones WriteProperties may leave
// out, so without the reset a record that omits them keeps the previous cell's values. Fields that
// are always written are overwritten by the read anyway.
void TGridGraphicIO::Reset()
{
    CellGraphic.SetCellText("");
    CellGraphic.SetCellValue(0);
    CellGraphic.SetCellBitmapColor(clNone);
    CellGraphic.SetCellIconColor(clNone);
    Balloon = false;
}

void TGridGraphicIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name == "Balloon") {
        Balloon = RecordBool(p);
        return;
    }
    if (p.Name != "CellGraphic") RecordUnknownProperty(p);
    TCellGraphic& g = CellGraphic;
    for (const auto& q : RecordObject(p)) {
        const std::string& n = q.Name;
        // Each enumeration is bounded by its last value, such as ctExpand for the cell type.
        if (n == "CellType") g.SetCellType(RecordEnum<TCellType>(q, ctExpand));
        else if (n == "CellVAlign") g.SetCellVAlign(RecordEnum<TCellVAlign>(q, vaFull));
        else if (n == "CellHAlign") g.SetCellHAlign(RecordEnum<TCellHAlign>(q, haFull));
        else if (n == "CellIndex") g.SetCellIndex(RecordInt(q));
        else if (n == "CellTransparent") g.SetCellTransparent(RecordBool(q));
        else if (n == "CellCreated") g.SetCellCreated(RecordBool(q));
        else if (n == "CellBoolean") g.SetCellBoolean(RecordBool(q));
        else if (n == "CellCheckBoxState") g.SetCellCheckBoxState(RecordEnum<TCheckBoxState>(q, cbGrayed));
        else if (n == "CellAngle") g.SetCellAngle(RecordInt(q));
        else if (n == "CellValue") g.SetCellValue(RecordDouble(q));
        else if (n == "CellErrFrom") g.SetCellErrFrom(RecordInt(q));
        else if (n == "CellErrLen") g.SetCellErrLen(RecordInt(q));
        else if (n == "CellText") g.SetCellText(RecordString(q));
        else if (n == "CellBitmapColor") g.SetCellBitmapColor(static_cast<TColor>(RecordInt(q)));
        else if (n == "CellIconColor") g.SetCellIconColor(static_cast<TColor>(RecordInt(q)));
        else RecordUnknownProperty(q);
    }
}

// ---- Objects of graphics

void TGridBMPIO::WriteProperties(TRecordBuilder& b) const
{
    // An empty bitmap writes no property, and reading such a record leaves Bitmap as it was; the
    // icon and the pictures below work the same way.
    if (!Bitmap.Empty()) b.Binary("Bitmap", Bitmap.SaveToBytes());
}

void TGridBMPIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name != "Bitmap") RecordUnknownProperty(p);
    Bitmap.LoadFromBytes(RecordBinary(p));
}

void TGridIconIO::WriteProperties(TRecordBuilder& b) const
{
    if (!Icon.Empty()) b.Binary("Icon", Icon.SaveToBytes());
}

void TGridIconIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name != "Icon") RecordUnknownProperty(p);
    Icon.LoadFromBytes(RecordBinary(p));
}

void TGridPicIO::WriteProperties(TRecordBuilder& b) const
{
    // A picture with no graphic, or with an empty one, writes nothing.
    if (Picture.Graphic() && !Picture.Graphic()->Empty()) b.Binary("Picture", PictureData(*Picture.Graphic()));
}

void TGridPicIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name != "Picture") RecordUnknownProperty(p);
    ReadPictureData(Picture, RecordBinary(p));
}

void TGridFilePicIO::WriteProperties(TRecordBuilder& b) const
{
    if (!Picture.Filename().empty()) b.String("Filename", Picture.Filename());
}

void TGridFilePicIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name != "Filename") RecordUnknownProperty(p);
    const std::string name = RecordString(p);  // a damaged record ends the load
    try {
        Picture.SetFilename(name);
    } catch (const Exception&) {
        // The file may be missing, damaged or too large on this machine: the cell keeps the name and shows nothing,
        // as when drawn.
    }
}

void TGridSLIO::WriteProperties(TRecordBuilder& b) const
{
    std::vector<std::string> lines;
    lines.reserve(Strings.Count());
    for (int i = 0; i < Strings.Count(); ++i) lines.push_back(Strings[i]);
    // The list is written even when it is empty, so a read always replaces the lines.
    b.List("Strings", lines);
}

void TGridSLIO::ReadProperty(const TRecordProperty& p)
{
    if (p.Name != "Strings") RecordUnknownProperty(p);
    // The list is cleared first, so the record's lines replace those of the previous read instead
    // of being added to them.
    Strings.Clear();
    for (const auto& line : RecordList(p)) Strings.Add(line);
}
