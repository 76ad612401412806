#pragma once
// A dragged or pasted object of another program for tests and fuzz targets: fixed blocks by clipboard format,
// listed in the order given.
#include "platform/ui/DragDrop.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestHarness {

using TDataBlocks = std::vector<std::pair<unsigned, std::string>>;

class TFixedDataObject : public IDataObject {
public:
    struct TOptions {
        // Some sources answer yes to every format they are asked about and fail only when the data is fetched.
        bool AnswerEveryQuery = false;
        // Some sources cannot list their formats at all.
        bool ListFails = false;
    };
    explicit TFixedDataObject(TDataBlocks blocks) : TFixedDataObject(std::move(blocks), TOptions{}) {}
    TFixedDataObject(TDataBlocks blocks, TOptions options) : FBlocks(std::move(blocks)), FOptions(options) {}

    HRESULT GetData(const FORMATETC& f, STGMEDIUM& m) override;
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(const FORMATETC& f) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC&) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC&, const STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(uint32_t direction, std::shared_ptr<IEnumFORMATETC>& out) override;
    HRESULT DAdvise(const FORMATETC&, uint32_t, uint32_t&) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(uint32_t) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    TDataBlocks FBlocks;
    TOptions FOptions;
};

} // namespace TestHarness
