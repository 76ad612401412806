/*
 * Serves fixed data blocks, keyed by clipboard format, through the data-object interface. GetData
 * and QueryGetData find a format by exact match in the given block list. EnumFormatEtc copies the
 * formats, in block order, into a TFormatList whose read position moves on with each Next until
 * Reset. Options make QueryGetData answer yes to every format, or make EnumFormatEtc fail.
 */
#include "platform/ui/TestDataObject.h"

namespace TestHarness {

namespace {

class TFormatList : public IEnumFORMATETC {
public:
    explicit TFormatList(std::vector<unsigned> formats) : FFormats(std::move(formats)) {}
    // Fills up to count entries from the current position and answers S_FALSE when fewer are left.
    // For example, with three formats, Next(2) yields two and S_OK, then one and S_FALSE.
    HRESULT Next(uint32_t count, FORMATETC* out, uint32_t* fetched) override
    {
        uint32_t n = 0;
        for (; n < count && FAt < FFormats.size(); ++n) {
            out[n] = FORMATETC{};
            out[n].cfFormat = static_cast<uint16_t>(FFormats[FAt++]);
        }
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
    std::vector<unsigned> FFormats;
    size_t FAt = 0;
};

} // namespace

HRESULT TFixedDataObject::GetData(const FORMATETC& f, STGMEDIUM& m)
{
    // With duplicate formats the first matching block wins.
    for (const auto& [format, bytes] : FBlocks)
        if (format == f.cfFormat) {
            m.tymed = TYMED_HGLOBAL;
            m.hGlobal = bytes;
            return S_OK;
        }
    return DV_E_FORMATETC;
}

HRESULT TFixedDataObject::QueryGetData(const FORMATETC& f)
{
    if (FOptions.AnswerEveryQuery) return S_OK;
    for (const auto& b : FBlocks)
        if (b.first == f.cfFormat) return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TFixedDataObject::EnumFormatEtc(uint32_t, std::shared_ptr<IEnumFORMATETC>& out)
{
    if (FOptions.ListFails) return E_NOTIMPL;
    std::vector<unsigned> formats;
    for (const auto& b : FBlocks) formats.push_back(b.first);
    out = std::make_shared<TFormatList>(std::move(formats));
    return S_OK;
}

} // namespace TestHarness
