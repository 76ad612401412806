// A drop from another program onto a grid: the blocks of its data object, each as a format byte, a 16-bit length
// (little-endian) and the bytes, dragged over a cell and dropped there.
#include "fuzz/FuzzSupport.h"
#include "grid/data/GridDropTarget.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using TBlocks = std::vector<std::pair<uint16_t, std::string>>;

class TFormatList : public IEnumFORMATETC {
public:
    explicit TFormatList(std::vector<uint16_t> formats) : FFormats(std::move(formats)) {}
    HRESULT Next(uint32_t count, FORMATETC* out, uint32_t* fetched) override
    {
        uint32_t n = 0;
        for (; n < count && FAt < FFormats.size(); ++n) out[n].cfFormat = FFormats[FAt++];
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(uint32_t) override { return E_NOTIMPL; }
    HRESULT Reset() override
    {
        FAt = 0;
        return S_OK;
    }
    HRESULT Clone(std::shared_ptr<IEnumFORMATETC>&) override { return E_NOTIMPL; }

private:
    std::vector<uint16_t> FFormats;
    size_t FAt = 0;
};

class TInputData : public IDataObject {
public:
    explicit TInputData(TBlocks blocks) : FBlocks(std::move(blocks)) {}
    HRESULT GetData(const FORMATETC& f, STGMEDIUM& m) override
    {
        for (const auto& [format, bytes] : FBlocks)
            if (format == f.cfFormat) {
                m.tymed = TYMED_HGLOBAL;
                m.hGlobal = bytes;
                return S_OK;
            }
        return DV_E_FORMATETC;
    }
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(const FORMATETC&) override { return S_OK; }
    HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC&) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC&, const STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(uint32_t, std::shared_ptr<IEnumFORMATETC>& out) override
    {
        std::vector<uint16_t> formats;
        for (const auto& b : FBlocks) formats.push_back(b.first);
        out = std::make_shared<TFormatList>(formats);
        return S_OK;
    }
    HRESULT DAdvise(const FORMATETC&, uint32_t, uint32_t&) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(uint32_t) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    TBlocks FBlocks;
};

TBlocks Blocks(const uint8_t* data, size_t size)
{
    const uint16_t formats[] = {
        static_cast<uint16_t>(CF_TEXT),
        static_cast<uint16_t>(CF_UNICODETEXT),
        static_cast<uint16_t>(CF_HDROP),
        static_cast<uint16_t>(RegisterClipboardFormat("Rich Text Format")),
        static_cast<uint16_t>(RegisterClipboardFormat("UniformResourceLocator")),
        static_cast<uint16_t>(RegisterClipboardFormat("TZozIvorovOdor Cells")),
        static_cast<uint16_t>(RegisterClipboardFormat("Grid Column")),
    };
    TBlocks blocks;
    size_t at = 0;
    while (at + 3 <= size) {
        const uint16_t format = formats[data[at] % std::size(formats)];
        size_t length = data[at + 1] | (size_t{data[at + 2]} << 8);
        at += 3;
        length = std::min(length, size - at);
        blocks.emplace_back(format, std::string(reinterpret_cast<const char*>(data + at), length));
        at += length;
    }
    return blocks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestHarness::EnsureApplication();
    // Errors a drop raises are reported to the user; here they only must not crash.
    Application->OnException = [](TObject*, const std::exception&) {};
    EnableRTFDragDrop(size > 0 && (data[0] & 0x80));
    TZozIvorovOdor grid(nullptr);
    grid.SetBounds(0, 0, 400, 200);
    grid.SetColCount(6);
    grid.SetRowCount(6);
    grid.DragDropSettings()->SetOleInsertRows(size > 0 && (data[0] & 0x40));
    // Dropped files are named by the input: none is opened.
    grid.OnOleDropFile = [](TObject*, int, int, const std::string&, bool& Allow) { Allow = false; };

    auto target = std::make_shared<TGridDropTarget>(&grid);
    auto object = std::make_shared<TInputData>(Blocks(data, size));
    const TRect cell = grid.CellRect(2, 2);
    const TPoint at = grid.ClientToScreen(TPoint(cell.Left + 3, cell.Top + 3));
    uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(object, MK_LBUTTON, at, effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_LBUTTON, at, effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->Drop(object, 0, at, effect);
    return 0;
}
