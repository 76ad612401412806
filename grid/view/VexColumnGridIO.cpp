/*
 * Converts the column settings of a TVexColumnGrid into a record of named properties and back
 * again. Writing goes through each item of FItems and adds one "item" object per column, with
 * fonts and pens as nested objects and string lists as lists. Empty texts, empty lists and unnamed
 * references are left out. Reading clears FItems, inserts a fresh item for each "item" object and
 * sets each named property on it. Enumerations, sets and sizes are checked against fixed inclusive
 * ranges, and any unknown name goes to RecordUnknownProperty. Popup menu and edit link references
 * are resolved by name among the components of the grid's owner.
 */
#include "grid/view/VexColumnGridIO.h"

#include "grid/view/EditLink.h"
#include "platform/ui/Menus.h"

#include <cstdlib>

namespace {

// An enumeration or set read from outside must stay within its values.
int32_t RecordRange(const TRecordProperty& p, int32_t low, int32_t high)
{
    // Both bounds are inclusive. For example, a Charset of 300 read against 0..255 throws, while
    // 255 is accepted.
    const int32_t v = RecordInt(p);
    if (v < low || v > high) throw EReadError("Invalid property value");
    return v;
}

void WriteFont(TRecordBuilder& b, const char* name, const TFont& font)
{
    // The fields are written in a fixed order, but ReadFont accepts them in any order and also
    // accepts a subset of them.
    TRecordBuilder o(b.Object(name));
    o.Int("Charset", font.Charset());
    o.Int("Color", static_cast<int32_t>(font.Color()));
    o.Int("Height", font.Height());
    o.String("Name", font.Name());
    o.Int("Style", static_cast<int32_t>(font.Style()));
}

// Into a spare font first: a bad value leaves the item's font as it was.
void ReadFont(TFont& font, const TRecordProperty& p)
{
    TFont read;
    // The spare font starts as a copy of the target. An entry that leaves out a field, such as
    // Height, therefore keeps the current value instead of a default.
    read.Assign(&font);
    for (const auto& q : RecordObject(p)) {
        if (q.Name == "Charset") read.SetCharset(static_cast<TFontCharset>(RecordRange(q, 0, 255)));
        else if (q.Name == "Color") read.SetColor(static_cast<TColor>(RecordInt(q)));
        // A height beyond any screen would make every paint of the column allocate without end.
        else if (q.Name == "Height") read.SetHeight(RecordRange(q, -2000, 2000));
        else if (q.Name == "Name") read.SetName(RecordString(q));
        else if (q.Name == "Style") read.SetStyle(static_cast<TFontStyles>(RecordRange(q, 0, 15)));
        else RecordUnknownProperty(q);
    }
    // This is reached only after every nested property has passed its check, so a throw on an
    // earlier line never touches the target font.
    font.Assign(&read);
}

void WritePen(TRecordBuilder& b, const char* name, const TPen& pen)
{
    TRecordBuilder o(b.Object(name));
    o.Int("Color", static_cast<int32_t>(pen.Color()));
    o.Int("Style", pen.Style());
    o.Int("Width", pen.Width());
}

void ReadPen(TPen& pen, const TRecordProperty& p)
{
    TPen read;
    // Same scheme as ReadFont: the spare pen starts as a copy of the target, and the target
    // changes only once every field has been read without a throw.
    read.Assign(&pen);
    for (const auto& q : RecordObject(p)) {
        if (q.Name == "Color") read.SetColor(static_cast<TColor>(RecordInt(q)));
        else if (q.Name == "Style") read.SetStyle(static_cast<TPenStyle>(RecordRange(q, psSolid, psAlternate)));
        else if (q.Name == "Width") read.SetWidth(RecordRange(q, 0, 100));
        else RecordUnknownProperty(q);
    }
    pen.Assign(&read);
}

void WriteStrings(TRecordBuilder& b, const char* name, const TStringList& strings)
{
    // An empty list is not written at all. On read, the fresh item keeps its own initial list.
    if (strings.Count() == 0) return;
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings[i]);
    b.List(name, lines);
}

void ReadStrings(TStringList& strings, const TRecordProperty& p)
{
    TStringList read;
    for (const auto& line : RecordList(p)) read.Add(line);
    // The read lines go into a temporary list that is then assigned, so the item's list is
    // replaced, not appended to.
    strings.Assign(read);
}

void WriteText(TRecordBuilder& b, const char* name, const std::string& text)
{
    // Empty text is skipped. On read, an absent name leaves the fresh item's initial text in
    // place.
    if (!text.empty()) b.String(name, text);
}

void WriteReference(TRecordBuilder& b, const char* name, const TComponent* component)
{
    // A null component or one without a name writes nothing. A written name is looked up again by
    // Reference on read.
    if (component && !component->Name().empty()) b.String(name, component->Name());
}

}  // namespace

TVexColumnGridIO::TVexColumnGridIO(TVexColumnGrid* AOwner)
    : TGridIORecord(nullptr), FGrid(AOwner), FItems(std::make_unique<TGridColumnCollection>(AOwner))
{
    // This collection is built for AOwner but is separate from the grid's own FColumnCollection.
    // The grid's persist code copies items in or out of it around WriteComponent and
    // ReadComponent.
    FItems->SetNoRecursiveUpdate(true);
}

TVexColumnGridIO::~TVexColumnGridIO() = default;

void TVexColumnGridIO::WriteProperties(TRecordBuilder& b) const
{
    // The order of the "item" objects is the column order. ReadProperty appends items in the order
    // it meets them, so index i on write becomes index i on read.
    TRecordBuilder items(b.Object("Items"));
    for (int i = 0; i < FItems->Count(); ++i) {
        TRecordBuilder o(items.Object("item"));
        WriteItem(o, *FItems->Items(i));
    }
}

void TVexColumnGridIO::WriteItem(TRecordBuilder& b, const TGridColumnItem& item)
{
    // Most fields are written straight from the item's members. Width goes through Width(), and
    // the reader stores it in FWidth.
    b.Int("AutoMinSize", item.FAutoMinSize);
    b.Int("AutoMaxSize", item.FAutoMaxSize);
    b.Int("Alignment", item.FAlignment);
    b.Int("Borders", static_cast<int32_t>(item.FBorders));
    WritePen(b, "BorderPen", *item.FBorderPen);
    WriteText(b, "CheckFalse", item.FCheckFalse);
    WriteText(b, "CheckTrue", item.FCheckTrue);
    b.Int("Color", static_cast<int32_t>(item.FColor));
    WriteReference(b, "ColumnPopup", item.FColumnPopup);
    b.Int("ColumnPopupType", item.FColumnPopupType);
    WriteStrings(b, "ComboItems", item.FComboItems);
    b.Int("DropDownCount", item.FDropDownCount);
    b.Int("EditLength", item.FEditLength);
    WriteReference(b, "EditLink", item.FEditLink);
    WriteText(b, "EditMask", item.FEditMask);
    b.Int("Editor", item.FEditorType);
    WriteStrings(b, "Filter", item.FFilter);
    b.Bool("FilterCaseSensitive", item.FFilterCaseSensitive);
    b.Bool("Fixed", item.FFixed);
    WriteText(b, "FloatFormat", item.FFloatFormat);
    WriteFont(b, "Font", *item.FFont);
    WriteText(b, "Header", item.FColumnHeader);
    b.Int("HeaderAlignment", item.FHeaderAlignment);
    WriteFont(b, "HeaderFont", *item.FHeaderFont);
    b.Int("MinSize", item.FMinSize);
    b.Int("MaxSize", item.FMaxSize);
    WriteText(b, "Name", item.FName);
    b.Bool("Password", item.FPassword);
    // Only false is written for this flag. When the name is absent, the read leaves the fresh
    // item's own value.
    if (!item.FPrintBorderCustom) b.Bool("PrintBorderCustom", false);
    b.Int("PrintBorders", static_cast<int32_t>(item.FPrintBorders));
    WritePen(b, "PrintBorderPen", *item.FPrintBorderPen);
    b.Int("PrintColor", static_cast<int32_t>(item.FPrintColor));
    if (!item.FPrintFontCustom) b.Bool("PrintFontCustom", false);
    WriteFont(b, "PrintFont", *item.FPrintFont);
    b.Bool("ReadOnly", item.FReadOnly);
    b.Bool("ShowBands", item.FShowBands);
    b.Int("SortStyle", item.FSortStyle);
    WriteText(b, "SortPrefix", item.FSortPrefix);
    WriteText(b, "SortSuffix", item.FSortSuffix);
    b.Int("SpinMax", item.FSpinMax);
    b.Int("SpinMin", item.FSpinMin);
    b.Int("SpinStep", item.FSpinStep);
    b.Int("Tag", item.FTag);
    b.Int("Width", item.Width());
    // The reference position, so that a saved column order still applies after a load.
    b.Int("DefIdx", item.FDefIdx);
}

void TVexColumnGridIO::ReadProperty(const TRecordProperty& p)
{
    // The record has only the single "Items" property; any other name is rejected.
    if (p.Name != "Items") RecordUnknownProperty(p);
    // The clear happens before any items are read, so a load replaces the columns. A throw partway
    // through leaves only this object's collection half filled. LoadColumnsFromStream copies into
    // the grid only after ReadComponent returns.
    FItems->Clear();
    for (const auto& q : RecordObject(p)) {
        if (q.Name != "item") RecordUnknownProperty(q);
        // Fresh items: what an entry leaves out keeps its initial value, not the look of the item before.
        ReadItem(*FItems->Insert(FItems->Count()), RecordObject(q));
    }
}

TComponent* TVexColumnGridIO::Reference(const TRecordProperty& p) const
{
    const std::string& name = RecordString(p);
    // Returns null when there is no grid, no owner or an empty name. The callers' dynamic_cast
    // also gives null when the named component has another type.
    return FGrid && FGrid->Owner() && !name.empty() ? FGrid->Owner()->FindComponent(name) : nullptr;
}

void TVexColumnGridIO::ReadItem(TGridColumnItem& item, const TRecordProperties& properties) const
{
    // Properties may come in any order. A name that appears twice is set twice, so the later value
    // wins.
    for (const auto& q : properties) {
        const std::string& n = q.Name;
        if (n == "AutoMinSize") item.FAutoMinSize = RecordInt(q);
        else if (n == "AutoMaxSize") item.FAutoMaxSize = RecordInt(q);
        else if (n == "Alignment") item.FAlignment = static_cast<TAlignment>(RecordRange(q, taLeftJustify, taCenter));
        else if (n == "Borders") item.FBorders = static_cast<TCellBorders>(RecordRange(q, 0, AllCellBorders));
        else if (n == "BorderPen") ReadPen(*item.FBorderPen, q);
        else if (n == "CheckFalse") item.FCheckFalse = RecordString(q);
        else if (n == "CheckTrue") item.FCheckTrue = RecordString(q);
        else if (n == "Color") item.FColor = static_cast<TColor>(RecordInt(q));
        else if (n == "ColumnPopup") item.FColumnPopup = dynamic_cast<TPopupMenu*>(Reference(q));
        else if (n == "ColumnPopupType")
            item.FColumnPopupType = static_cast<TColumnPopupType>(RecordRange(q, cpFixedCellsRClick, cpAllCellsLClick));
        else if (n == "ComboItems") ReadStrings(item.FComboItems, q);
        else if (n == "DropDownCount") item.FDropDownCount = RecordRange(q, 0, 10000);
        else if (n == "EditLength") item.FEditLength = RecordRange(q, 0, INT32_MAX);
        else if (n == "EditLink") item.FEditLink = dynamic_cast<TEditLink*>(Reference(q));
        else if (n == "EditMask") item.FEditMask = RecordString(q);
        else if (n == "Editor") item.FEditorType = static_cast<TEditorType>(RecordRange(q, edNormal, edMaskEditBtn));
        else if (n == "Filter") ReadStrings(item.FFilter, q);
        else if (n == "FilterCaseSensitive") item.FFilterCaseSensitive = RecordBool(q);
        else if (n == "Fixed") item.FFixed = RecordBool(q);
        else if (n == "FloatFormat") item.FFloatFormat = RecordString(q);
        else if (n == "Font") ReadFont(*item.FFont, q);
        else if (n == "Header") item.FColumnHeader = RecordString(q);
        else if (n == "HeaderAlignment")
            item.FHeaderAlignment = static_cast<TAlignment>(RecordRange(q, taLeftJustify, taCenter));
        else if (n == "HeaderFont") ReadFont(*item.FHeaderFont, q);
        else if (n == "MinSize") item.FMinSize = RecordInt(q);
        else if (n == "MaxSize") item.FMaxSize = RecordInt(q);
        else if (n == "Name") item.FName = RecordString(q);
        else if (n == "Password") item.FPassword = RecordBool(q);
        else if (n == "PrintBorderCustom") item.FPrintBorderCustom = RecordBool(q);
        else if (n == "PrintBorders") item.FPrintBorders = static_cast<TCellBorders>(RecordRange(q, 0, AllCellBorders));
        else if (n == "PrintBorderPen") ReadPen(*item.FPrintBorderPen, q);
        else if (n == "PrintColor") item.FPrintColor = static_cast<TColor>(RecordInt(q));
        else if (n == "PrintFontCustom") item.FPrintFontCustom = RecordBool(q);
        else if (n == "PrintFont") ReadFont(*item.FPrintFont, q);
        else if (n == "ReadOnly") item.FReadOnly = RecordBool(q);
        else if (n == "ShowBands") item.FShowBands = RecordBool(q);
        else if (n == "SortStyle") item.FSortStyle = static_cast<TSortStyle>(RecordRange(q, ssAutomatic, ssAlphaNumericNoCase));
        else if (n == "SortPrefix") item.FSortPrefix = RecordString(q);
        else if (n == "SortSuffix") item.FSortSuffix = RecordString(q);
        else if (n == "SpinMax") item.FSpinMax = RecordInt(q);
        else if (n == "SpinMin") item.FSpinMin = RecordInt(q);
        else if (n == "SpinStep") item.FSpinStep = RecordInt(q);
        else if (n == "Tag") item.FTag = RecordInt(q);
        // Kept with the item; the grid's columns take it once the whole record has been read.
        else if (n == "Width") item.FWidth = RecordRange(q, 0, 65535);
        else if (n == "DefIdx") item.FDefIdx = RecordRange(q, 0, INT32_MAX);
        else RecordUnknownProperty(q);
    }
}
