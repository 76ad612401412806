// Drag and drop of cells: the reader of dropped data, the drop target and source bases, the outgoing data object.
#include "grid/base/GridDragDrop.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Forms.h"

#include <cstring>

// Each format number is 0 until RegisterFormats fills it in; both the reader and the outgoing data
// object compare against these numbers.
uint16_t RTFClipFormat = 0;
uint16_t ColumnClipFormat = 0;
uint16_t GridCellsClipFormat = 0;
uint16_t URLClipFormat = 0;
// Read while a drag runs, by DragEnter, Drop and TSourceDataObject::QueryGetData, so changing it
// during a drag changes what is offered and taken from then on.
bool RTFDragDropOn = false;

void EnableRTFDragDrop(bool value) { RTFDragDropOn = value; }

namespace {

// Registered before any reader or drag uses them: a drag started before the first drop must offer real formats.
void RegisterFormats()
{
    // RegisterClipboardFormat returns the same number for a name already registered, so calling
    // RegisterFormats from every reader and data object keeps the numbers stable; registered
    // numbers fit in 16 bits.
    RTFClipFormat = static_cast<uint16_t>(RegisterClipboardFormat("Rich Text Format"));
    ColumnClipFormat = static_cast<uint16_t>(RegisterClipboardFormat("Grid Column"));
    GridCellsClipFormat = static_cast<uint16_t>(RegisterClipboardFormat("TZozIvorovOdor Cells"));
    URLClipFormat = static_cast<uint16_t>(RegisterClipboardFormat("UniformResourceLocator"));
}

int32_t ReadInt32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    // Little-endian: the bytes 10 00 00 00 read as 16, and FF FF FF FF reads as -1; the caller
    // must ensure four bytes exist at `at`.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

void AppendInt32(std::string& b, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    // Writes the low byte first, the exact mirror of ReadInt32, so AppendInt32(b, 16) then
    // ReadInt32(b, 0) gives 16.
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A text block ends at its first zero byte; one without a zero ends at the end of the block.
std::string UpToZero(const std::string& block) { return block.substr(0, block.find('\0')); }

// Errors must not leave an interface method into the drag loop: the application reports them, the drag goes on.
template <typename F>
HRESULT Contained(F&& f)
{
    try {
        f();
        return S_OK;
    } catch (...) {
        // The application reports the exception; without an Application it is swallowed.
        if (Application) Application->HandleException(nullptr);
        // Any error ends the interface method with E_UNEXPECTED; callers set their out effect to
        // DROPEFFECT_NONE before entering, so nothing is granted.
        return E_UNEXPECTED;
    }
}

}  // namespace

uint32_t DropEffectFor(TShiftState shift, uint32_t effect)
{
    // Ctrl wins over what the source offers: with Ctrl held the answer is copy even if only move
    // was offered; with COPY|MOVE offered and no keys it is move.
    if (shift & ssCtrl) return DROPEFFECT_COPY;
    return (effect & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

// ---- TEnumFormats

TEnumFormats::TEnumFormats(std::shared_ptr<IDataObject> dataObject)
{
    // Registered first: a private format is only recognised in an incoming list once it has a number.
    RegisterFormats();
    SetDataObject(std::move(dataObject));
}

TEnumFormats::~TEnumFormats() = default;

void TEnumFormats::SetDataObject(std::shared_ptr<IDataObject> value)
{
    FDataObject = std::move(value);
    if (!FDataObject) return;
    // Dropped before asking, so a failed request cannot leave the previous object's enumerator in
    // use.
    FEnumerator.reset();
    if (FDataObject->EnumFormatEtc(DATADIR_GET, FEnumerator) != S_OK || !FEnumerator)
        throw EAssertionFailed("Cannot get the format enumerator");
    // Starts the new list from its beginning with no current entry.
    Reset();
}

bool TEnumFormats::Reset()
{
    FValid = false;
    FCount = 0;
    // False when there is no enumerator or it cannot rewind; HasFormat then reports the format as
    // absent.
    return FEnumerator && FEnumerator->Reset() == S_OK;
}

bool TEnumFormats::Next()
{
    // Counts every call, including the one that runs off the end: after a three-entry list is
    // walked to its end, Count is 4.
    ++FCount;
    FValid = FEnumerator && FEnumerator->Next(1, &FFormatEtc, nullptr) == S_OK;
    return FValid;
}

bool TEnumFormats::HasFormat(uint16_t clipFormat)
{
    // Each lookup rewinds, so the Has* calls may come in any order; a found entry stays current in
    // FFormatEtc for Handle.
    if (!Reset()) return false;
    while (Next())
        if (FFormatEtc.cfFormat == clipFormat) return true;
    return false;
}

bool TEnumFormats::Handle(uint32_t tymed, std::string& block)
{
    block.clear();
    // The entry must offer every medium bit in `tymed`, and a prior Next must have succeeded.
    if (!FValid || !FDataObject || (FFormatEtc.tymed & tymed) != tymed) return false;
    FORMATETC asked = FFormatEtc;
    // Asks only for the requested media, not for every medium the entry lists.
    asked.tymed &= tymed;
    STGMEDIUM medium;
    // The reply must carry a global block; any other medium is left unread.
    if (FDataObject->GetData(asked, medium) != S_OK || !(medium.tymed & TYMED_HGLOBAL)) return false;
    // Taken out before the medium is released.
    block = std::move(medium.hGlobal);
    ReleaseStgMedium(medium);
    return true;
}

bool TEnumFormats::Block(uint16_t format, std::string& block)
{
    block.clear();
    // HasFormat makes the entry current; GlobalHandle then reads that same entry.
    return HasFormat(format) && GlobalHandle(block);
}

int32_t TEnumFormats::ReadInteger(uint16_t format)
{
    std::string b;
    // Example: a 4-byte block 03 00 00 00 gives 3; a missing or 2-byte block gives -1.
    if (!Block(format, b) || b.size() < 4) return -1;
    return ReadInt32(b, 0);
}

std::unique_ptr<TMemoryStream> TEnumFormats::ReadStream(uint16_t format)
{
    std::string b;
    // The cell block starts with an 8-byte header: the stream length at 0, then a second integer
    // that is not read.
    if (!Block(format, b) || b.size() < 8) return nullptr;
    const int32_t n = ReadInt32(b, 0);
    // A length past the block is a broken block: no part of it is taken. Bytes after the stream are padding.
    if (n < 0 || static_cast<uint64_t>(n) > b.size() - 8) return nullptr;
    return std::make_unique<TMemoryStream>(b.substr(8, static_cast<size_t>(n)));
}

std::string TEnumFormats::ReadUnicodeText(uint16_t format)
{
    std::string b;
    return Block(format, b) ? UpToZero(b) : std::string();
}

std::string TEnumFormats::ReadAnsiText(uint16_t format)
{
    std::string b;
    return Block(format, b) ? AnsiToUtf8(UpToZero(b)) : std::string();
}

bool TEnumFormats::ReadFiles()
{
    FFiles.Clear();
    std::string b;
    // The file block opens with a header: the offset of the first name at byte 0, and a wide-name
    // flag at byte 16.
    if (!GlobalHandle(b) || b.size() < DropFilesHeadSize) return false;
    const int32_t offset = ReadInt32(b, 0);
    const bool wide = ReadInt32(b, 16) != 0;
    if (offset < 0) return false;
    size_t at = static_cast<size_t>(offset);
    // Each name must end inside the block; a name cut off by the end of the block is not taken.
    while (at < b.size()) {
        if (wide) {
            std::u16string name;
            size_t end = at;
            // Names are UTF-16 little-endian pairs: 61 00 62 00 00 00 gives "ab", and a lone
            // trailing byte is never read.
            while (end + 1 < b.size() && (b[end] != 0 || b[end + 1] != 0)) {
                name += static_cast<char16_t>(static_cast<unsigned char>(b[end]) |
                                              (static_cast<unsigned char>(b[end + 1]) << 8));
                end += 2;
            }
            // A zero pair at once, meaning an empty name, ends the list.
            if (end + 1 >= b.size() || name.empty()) break;
            FFiles.Add(Utf16ToUtf8(name));
            at = end + 2;
        } else {
            const size_t end = b.find('\0', at);
            // An empty name, the second zero of the list's end, stops the walk.
            if (end == std::string::npos || end == at) break;
            FFiles.Add(AnsiToUtf8(b.substr(at, end - at)));
            at = end + 1;
        }
    }
    // Names read before a cut-off one are kept, and ReadFiles still reports true.
    return FFiles.Count() > 0;
}

// ---- TVXGDropTarget

TVXGDropTarget::TVXGDropTarget() = default;

HRESULT TVXGDropTarget::DragEnter(const std::shared_ptr<IDataObject>& data, uint32_t keyState, TPoint, uint32_t& effect)
{
    // The offer is kept before the out value is cleared, so an error inside leaves
    // DROPEFFECT_NONE.
    const uint32_t offered = effect;
    effect = DROPEFFECT_NONE;
    // Cleared first, so an enter that fails leaves DragOver and Drop refusing.
    FOk = false;
    FDropFormats = 0;
    return Contained([&] {
        TEnumFormats r(data);
        const bool text = r.HasText(), file = r.HasFile(), rtf = r.HasRTF(), col = r.HasCol(), url = r.HasURL(),
                   cells = r.HasGridCells();
        // Cells are always welcome; rich text only while it is switched on.
        FOk = (text && FAcceptText) || (file && FAcceptFiles) || (rtf && RTFDragDropOn && FAcceptText) ||
              (col && FAcceptCols) || (url && FAcceptURLs) || cells;
        // Records every format the object offers, accepted or not; DragMouseMove receives this
        // set.
        const std::pair<bool, TDropFormat> found[] = {{text, dfText}, {file, dfFile}, {rtf, dfRTF},
                                                      {col, dfCol},   {url, dfURL},   {cells, dfGridCells}};
        for (const auto& [has, f] : found)
            if (has) FDropFormats |= DropFormatBit(f);
        // Only the low word of the key state is turned into shift flags.
        effect = FOk ? DropEffectFor(KeysToShiftState(keyState & 0xFFFF), offered) : DROPEFFECT_NONE;
        DragMouseEnter();
    });
}

HRESULT TVXGDropTarget::DragOver(uint32_t keyState, TPoint pt, uint32_t& effect)
{
    const uint32_t offered = effect;
    effect = DROPEFFECT_NONE;
    return Contained([&] {
        uint32_t granted = FOk ? DropEffectFor(KeysToShiftState(keyState & 0xFFFF), offered) : DROPEFFECT_NONE;
        bool allow = granted != DROPEFFECT_NONE;
        // The hook sees `allow` true only when an effect was granted, and may clear it to refuse
        // at this point.
        DragMouseMove(pt, allow, FDropFormats);
        if (!allow) granted = DROPEFFECT_NONE;
        effect = granted;
    });
}

HRESULT TVXGDropTarget::DragLeave()
{
    return Contained([&] { DragMouseLeave(); });
}

HRESULT TVXGDropTarget::Drop(const std::shared_ptr<IDataObject>& data, uint32_t keyState, TPoint pt, uint32_t& effect)
{
    const uint32_t offered = effect;
    effect = DROPEFFECT_NONE;
    // Decided by DragEnter; a refused drag reads nothing and reports success.
    if (!FOk) return S_OK;
    return Contained([&] {
        TEnumFormats r(data);
        // A column drop excludes every other kind.
        if (r.HasCol()) {
            DropCol(pt, r.Col());
        } else {
            // Only one of cells, rich text or plain text is dropped, in that order of preference.
            if (r.HasGridCells()) {
                if (const std::unique_ptr<TMemoryStream> ms = r.Stream()) DropStream(pt, *ms);
            } else if (r.HasRTF() && RTFDragDropOn) {
                DropRTF(pt, r.RTF());
            } else if (r.HasText()) {
                DropText(pt, r.Text());
            }
            // Files and links are dropped in addition to the cells or text above.
            if (r.HasFile() && r.ReadFiles()) DropFiles(pt, r.Files());
            if (r.HasURL()) {
                // Browsers offer a link with its text; a link offered alone comes from its own block, and an
                // empty one is no link (it would only empty the cell it lands on).
                std::string url = r.Text();
                // When no plain text is offered with the link, the link's own block is read.
                if (url.empty()) url = r.ReadAnsiText(URLClipFormat);
                if (!url.empty()) DropURL(pt, url);
            }
        }
        // The effect follows the keys at the moment of the drop, whatever the hooks did.
        effect = DropEffectFor(KeysToShiftState(keyState & 0xFFFF), offered);
    });
}

void TVXGDropTarget::DropText(TPoint, const std::string&) {}
void TVXGDropTarget::DropStream(TPoint, TMemoryStream&) {}
void TVXGDropTarget::DropCol(TPoint, int) {}
void TVXGDropTarget::DropRTF(TPoint, const std::string&) {}
void TVXGDropTarget::DropFiles(TPoint, TStringList&) {}
void TVXGDropTarget::DropURL(TPoint, const std::string&) {}
void TVXGDropTarget::DragMouseMove(TPoint, bool&, TDropFormats) {}
void TVXGDropTarget::DragMouseEnter() {}
void TVXGDropTarget::DragMouseLeave() {}

// ---- TVXGDropSource

HRESULT TVXGDropSource::QueryContinueDrag(bool escapePressed, uint32_t keyState)
{
    HRESULT answer = S_OK;
    if (escapePressed)
        answer = DRAGDROP_S_CANCEL;
    else if (!(keyState & MK_LBUTTON))
        answer = DRAGDROP_S_DROP;
    // The hooks run on every question; DragFinished runs only once the answer is drop or cancel.
    if (Contained([&] {
            QueryDrag();
            if (answer != S_OK) DragFinished();
        }) != S_OK)
        return DRAGDROP_S_CANCEL;
    return answer;
}

HRESULT TVXGDropSource::GiveFeedback(uint32_t effect)
{
    // Recorded before the hook runs, so RunDrag sees the last target's refusal even when the hook
    // fails.
    FNoAccept = effect == DROPEFFECT_NONE;
    Contained([&] { CurrentEffect(effect); });
    // The return of Contained is ignored here: the default cursors are shown either way.
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

void TVXGDropSource::DragFinished() {}
void TVXGDropSource::CurrentEffect(uint32_t) {}
void TVXGDropSource::QueryDrag() {}

// ---- TSourceDataObject

TSourceDataObject::TSourceDataObject(std::string stxt, std::string srtf, int32_t sidx, const TMemoryStream* ms)
    : textdata(std::move(stxt)),
      rtfdata(std::move(srtf)),
      scolidx(sidx),
      memstr(ms ? std::make_unique<TMemoryStream>(ms->DataString()) : nullptr)
{
    // The numbers must exist before QueryGetData compares against them.
    RegisterFormats();
}

HRESULT TSourceDataObject::QueryGetData(const FORMATETC& format)
{
    // The medium must be exactly TYMED_HGLOBAL, not merely include it.
    if (format.dwAspect != DVASPECT_CONTENT || format.tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
    const uint16_t f = format.cfFormat;
    // Both text formats and rich text depend on the plain text: rich text with empty plain text is
    // not offered.
    if (!textdata.empty() && (f == CF_TEXT || f == CF_UNICODETEXT || (f == RTFClipFormat && RTFDragDropOn)))
        return S_OK;
    if (memstr && f == GridCellsClipFormat) return S_OK;
    if (scolidx != -1 && f == ColumnClipFormat) return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(const FORMATETC& format, STGMEDIUM& medium)
{
    // Cleared first, so a refused request returns an empty medium.
    medium = STGMEDIUM();
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium.tymed = TYMED_HGLOBAL;
    std::string& b = medium.hGlobal;
    const uint16_t f = format.cfFormat;
    // Texts travel as UTF-8 on this platform, in both text formats; an empty rich text is an empty block.
    if (f == CF_TEXT || f == CF_UNICODETEXT)
        b = textdata + '\0';
    else if (f == RTFClipFormat)
        b = rtfdata + '\0';
    else if (f == ColumnClipFormat)
        AppendInt32(b, scolidx);
    else {
        // Cell block layout: size, a zero, then the bytes; 5 bytes become a 13-byte block, the
        // layout ReadStream expects. This branch is reached only for the cells format with cells
        // present, because of the QueryGetData check above.
        AppendInt32(b, static_cast<int32_t>(memstr->Size()));
        AppendInt32(b, 0);
        b += memstr->DataString();
    }
    return S_OK;
}

HRESULT TSourceDataObject::GetDataHere(const FORMATETC&, STGMEDIUM&) { return DV_E_FORMATETC; }
HRESULT TSourceDataObject::SetData(const FORMATETC&, const STGMEDIUM&, bool) { return DV_E_FORMATETC; }

HRESULT TSourceDataObject::GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& out)
{
    // No canonical form is given; only the target pointer of the output is cleared.
    out.ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TSourceDataObject::EnumFormatEtc(uint32_t direction, std::shared_ptr<IEnumFORMATETC>& out)
{
    out.reset();
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // The enumerator is told which optional formats exist, so its list length matches this object.
    out = std::make_shared<TSourceEnumFormatEtc>(scolidx != -1, memstr != nullptr);
    return S_OK;
}

HRESULT TSourceDataObject::DAdvise(const FORMATETC&, uint32_t, uint32_t&) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT TSourceDataObject::DUnadvise(uint32_t) { return OLE_E_ADVISENOTSUPPORTED; }

// ---- TSourceEnumFormatEtc

FORMATETC TSourceEnumFormatEtc::Entry(uint32_t i) const
{
    FORMATETC f;
    // With a column and no cells the list is text, Unicode text, rich text, column (4 entries);
    // with both it is 5, the column fourth and cells fifth; with neither, only the first 3 are
    // reached.
    const uint16_t fourth = FHasCol ? ColumnClipFormat : GridCellsClipFormat;
    const uint16_t formats[] = {CF_TEXT, CF_UNICODETEXT, RTFClipFormat, fourth, GridCellsClipFormat};
    f.cfFormat = formats[i];
    return f;
}

HRESULT TSourceEnumFormatEtc::Next(uint32_t count, FORMATETC* entries, uint32_t* fetched)
{
    uint32_t n = 0;
    while (n < count && FIndex < Count()) entries[n++] = Entry(FIndex++);
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
}

HRESULT TSourceEnumFormatEtc::Skip(uint32_t count)
{
    // FIndex never passes Count, so the subtraction cannot wrap; skipping past the end parks at
    // the end.
    if (count > Count() - FIndex) {
        FIndex = Count();
        return S_FALSE;
    }
    FIndex += count;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Reset()
{
    FIndex = 0;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Clone(std::shared_ptr<IEnumFORMATETC>& out)
{
    // The copy continues from the same position.
    out = std::make_shared<TSourceEnumFormatEtc>(FHasCol, FHasGridCells, FIndex);
    return S_OK;
}

// ---- Drag starters

namespace {

HRESULT RunDrag(const std::shared_ptr<TVXGDropSource>& source, std::shared_ptr<IDataObject> data, uint32_t okEffects,
                uint32_t& effect)
{
    // Blocks until the drop or cancel; the source answers QueryContinueDrag and GiveFeedback
    // meanwhile.
    const HRESULT r = DoDragDrop(data, source, okEffects, effect);
    // The last target under the mouse refused: the caller must not act on the effect.
    return source && source->NoAccept() ? DRAGDROP_S_CANCEL : r;
}

}  // namespace

HRESULT BeginTextDrag(const std::shared_ptr<TVXGDropSource>& dropSource, const std::string& stxt,
                      const std::string& srtf, const TMemoryStream* ms, uint32_t dwOKEffects, uint32_t& dwEffect)
{
    // A column index of -1 means no column format is offered.
    return RunDrag(dropSource, std::make_shared<TSourceDataObject>(stxt, srtf, -1, ms), dwOKEffects, dwEffect);
}

HRESULT BeginColumnDrag(const std::shared_ptr<TVXGDropSource>& dropSource, int32_t col, uint32_t dwOKEffects,
                        uint32_t& dwEffect)
{
    // With empty text no text format is offered, so only the column is, and only when `col` is not
    // -1.
    return RunDrag(dropSource, std::make_shared<TSourceDataObject>("", "", col, nullptr), dwOKEffects, dwEffect);
}
