#pragma once
// Drag and drop of cells: a reader that looks into a dropped data object, the base classes of the grid's drop
// target and drop source (their hooks are empty here), the data object of an outgoing drag with its format list,
// and the two drag starters. The grid derives its own target and source and registers the target for its window.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DragDrop.h"

#include <cstdint>
#include <memory>
#include <string>

// A broken promise inside the program, raised where an assertion fails.
CORVANE_EXCEPTION(EAssertionFailed, Exception)

// The registered formats; 0 until the first reader or drag registers them.
extern uint16_t RTFClipFormat;
extern uint16_t ColumnClipFormat;
extern uint16_t GridCellsClipFormat;
extern uint16_t URLClipFormat;
// Rich text is offered and taken only while this is on; it holds for every grid of the program.
extern bool RTFDragDropOn;
void EnableRTFDragDrop(bool value);

enum TDropFormat { dfText, dfFile, dfCol, dfRTF, dfURL, dfGridCells };
using TDropFormats = unsigned;  // a set of TDropFormat bits
constexpr TDropFormats DropFormatBit(TDropFormat f) { return 1u << f; }

// The effect a drop target grants: copy with Ctrl held, else move when the source offers it, else copy.
uint32_t DropEffectFor(TShiftState shift, uint32_t effect);

// Reads one dropped data object. Every block is checked against its size before use: a block too short for
// what it says it holds reads as missing.
class TEnumFormats {
public:
    explicit TEnumFormats(std::shared_ptr<IDataObject> dataObject);
    ~TEnumFormats();
    TEnumFormats(const TEnumFormats&) = delete;
    TEnumFormats& operator=(const TEnumFormats&) = delete;

    int Count() const { return FCount; }
    bool Valid() const { return FValid; }
    const FORMATETC& FormatEtc() const { return FFormatEtc; }
    const std::shared_ptr<IDataObject>& DataObject() const { return FDataObject; }
    // Raises EAssertionFailed "Cannot get the format enumerator" when the object lists no formats.
    void SetDataObject(std::shared_ptr<IDataObject> value);
    uint32_t Aspect() const { return FFormatEtc.dwAspect; }
    void SetAspect(uint32_t value) { FFormatEtc.dwAspect = value; }
    uint16_t Format() const { return FFormatEtc.cfFormat; }
    void SetFormat(uint16_t value) { FFormatEtc.cfFormat = value; }
    int32_t Index() const { return FFormatEtc.lindex; }
    void SetIndex(int32_t value) { FFormatEtc.lindex = value; }
    uint32_t Medium() const { return FFormatEtc.tymed; }
    void SetMedium(uint32_t value) { FFormatEtc.tymed = value; }

    bool Reset();
    bool Next();
    // Walks the list from its start until `clipFormat`; the entry found is then FormatEtc.
    bool HasFormat(uint16_t clipFormat);
    // The block of the current entry in one of the media of `tymed`; false when there is none.
    bool Handle(uint32_t tymed, std::string& block);
    bool GlobalHandle(std::string& block) { return Handle(TYMED_HGLOBAL, block); }

    bool HasText() { return HasFormat(CF_UNICODETEXT); }
    bool HasFile() { return HasFormat(CF_HDROP); }
    bool HasRTF() { return HasFormat(RTFClipFormat); }
    bool HasCol() { return HasFormat(ColumnClipFormat); }
    bool HasURL() { return HasFormat(URLClipFormat); }
    bool HasGridCells() { return HasFormat(GridCellsClipFormat); }

    std::string Text() { return ReadUnicodeText(CF_UNICODETEXT); }
    std::string RTF() { return ReadAnsiText(RTFClipFormat); }
    std::unique_ptr<TMemoryStream> Stream() { return ReadStream(GridCellsClipFormat); }
    int32_t Col() { return ReadInteger(ColumnClipFormat); }
    // The names of the CF_HDROP entry just found by HasFile; true when there is at least one.
    bool ReadFiles();
    TStringList& Files() { return FFiles; }

    int32_t ReadInteger(uint16_t format);                        // -1 when missing
    std::unique_ptr<TMemoryStream> ReadStream(uint16_t format);  // null when missing
    std::string ReadUnicodeText(uint16_t format);                // "" when missing
    std::string ReadAnsiText(uint16_t format);                   // "" when missing; not UTF-8 reads as Windows-1252

private:
    bool Block(uint16_t format, std::string& block);

    std::shared_ptr<IDataObject> FDataObject;
    std::shared_ptr<IEnumFORMATETC> FEnumerator;
    FORMATETC FFormatEtc;
    bool FValid = false;
    int FCount = 0;
    TStringList FFiles;
};

// The grid's drop target derives from this and overrides the hooks; points are screen coordinates. No error
// leaves the interface methods: one raised inside is reported through the application and the drop grants nothing.
class TVXGDropTarget : public IDropTarget {
public:
    TVXGDropTarget();

    bool AcceptText() const { return FAcceptText; }
    void SetAcceptText(bool value) { FAcceptText = value; }
    bool AcceptFiles() const { return FAcceptFiles; }
    void SetAcceptFiles(bool value) { FAcceptFiles = value; }
    bool AcceptCols() const { return FAcceptCols; }
    void SetAcceptCols(bool value) { FAcceptCols = value; }
    bool AcceptURLs() const { return FAcceptURLs; }
    void SetAcceptURLs(bool value) { FAcceptURLs = value; }
    TDropFormats DropFormats() const { return FDropFormats; }

    HRESULT DragEnter(const std::shared_ptr<IDataObject>& data, uint32_t keyState, TPoint pt,
                      uint32_t& effect) override;
    HRESULT DragOver(uint32_t keyState, TPoint pt, uint32_t& effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(const std::shared_ptr<IDataObject>& data, uint32_t keyState, TPoint pt, uint32_t& effect) override;

protected:
    virtual void DropText(TPoint pt, const std::string& s);
    // The stream is the target's only during the call.
    virtual void DropStream(TPoint pt, TMemoryStream& ms);
    virtual void DropCol(TPoint pt, int col);
    virtual void DropRTF(TPoint pt, const std::string& s);
    virtual void DropFiles(TPoint pt, TStringList& files);
    virtual void DropURL(TPoint pt, const std::string& s);
    // Allow comes in true when an effect was granted; clearing it refuses the drop at this point.
    virtual void DragMouseMove(TPoint pt, bool& allow, TDropFormats formats);
    virtual void DragMouseEnter();
    virtual void DragMouseLeave();

private:
    bool FOk = false;
    bool FAcceptText = true;
    bool FAcceptFiles = true;
    bool FAcceptCols = false;
    bool FAcceptURLs = true;
    TDropFormats FDropFormats = 0;
};

// The grid's drop source derives from this; the hooks are empty here.
class TVXGDropSource : public IDropSource {
public:
    HRESULT QueryContinueDrag(bool escapePressed, uint32_t keyState) override;
    HRESULT GiveFeedback(uint32_t effect) override;
    bool NoAccept() const { return FNoAccept; }

protected:
    virtual void DragFinished();                  // dropped or cancelled
    virtual void CurrentEffect(uint32_t effect);  // the effect the target under the mouse shows
    virtual void QueryDrag();                     // on every question whether to go on

private:
    bool FNoAccept = false;
};

// What an outgoing drag offers: text, rich text, a column or cells. It keeps its own copy of the cells, so a
// target that holds on to it never reads a stream the grid has freed.
class TSourceDataObject : public IDataObject {
public:
    TSourceDataObject(std::string stxt, std::string srtf, int32_t sidx, const TMemoryStream* ms);

    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override;
    HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) override;
    HRESULT QueryGetData(const FORMATETC& format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC& in, FORMATETC& out) override;
    HRESULT SetData(const FORMATETC& format, const STGMEDIUM& medium, bool release) override;
    HRESULT EnumFormatEtc(uint32_t direction, std::shared_ptr<IEnumFORMATETC>& out) override;
    HRESULT DAdvise(const FORMATETC& format, uint32_t advf, uint32_t& connection) override;
    HRESULT DUnadvise(uint32_t connection) override;

private:
    std::string textdata;
    std::string rtfdata;
    int32_t scolidx;
    std::unique_ptr<TMemoryStream> memstr;  // the cells, copied; null for none
};

// The formats of a TSourceDataObject: CF_TEXT, CF_UNICODETEXT, rich text, then the column or the cells format.
class TSourceEnumFormatEtc : public IEnumFORMATETC {
public:
    TSourceEnumFormatEtc(bool hasCol, bool hasGridCells, uint32_t index = 0)
        : FIndex(index), FHasCol(hasCol), FHasGridCells(hasGridCells)
    {
    }
    HRESULT Next(uint32_t count, FORMATETC* entries, uint32_t* fetched) override;
    HRESULT Skip(uint32_t count) override;
    HRESULT Reset() override;
    HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& out) override;

private:
    uint32_t Count() const { return 3 + (FHasCol ? 1 : 0) + (FHasGridCells ? 1 : 0); }
    FORMATETC Entry(uint32_t i) const;

    uint32_t FIndex;
    bool FHasCol;
    bool FHasGridCells;
};

// Run a drag of text, rich text and optional cells (copied at once: the caller may free `ms` afterwards), or of one
// column. DRAGDROP_S_CANCEL also when the last target under the mouse refused the drop.
HRESULT BeginTextDrag(const std::shared_ptr<TVXGDropSource>& dropSource, const std::string& stxt,
                      const std::string& srtf, const TMemoryStream* ms, uint32_t dwOKEffects, uint32_t& dwEffect);
HRESULT BeginColumnDrag(const std::shared_ptr<TVXGDropSource>& dropSource, int32_t col, uint32_t dwOKEffects,
                        uint32_t& dwEffect);
