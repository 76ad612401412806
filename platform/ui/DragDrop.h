#pragma once
// Drag and drop between the windows of this program and with other programs, in OLE's shape: a data object offers
// blocks in clipboard formats, a drop source follows the drag it started, a drop target registered for a window
// hears what is dragged over it. Formats travel under the clipboard's MIME types (Clipbrd.h): text/plain,
// text/uri-list, text/rtf, text/html, and a private type for each of our own named formats.
//
// Blocks as this layer hands them over and takes them:
//   CF_TEXT, CF_UNICODETEXT  UTF-8 text; a zero byte ends it (a block without one ends at its end)
//   CF_HDROP                 a 20-byte DROPFILES head (offset of the names, drop point, fNC, fWide), then the names,
//                            each ending in a zero (UTF-8 when fWide is 0, else UTF-16), then an empty name
//   "Rich Text Format"       the rich text; a zero byte ends it
//   "HTML Format"            the HTML (a Windows "Version:" header is taken off when it leaves the program)
//   "UniformResourceLocator" the link; a zero byte ends it
//   any other named format   the bytes as given
#include "platform/graphics/Types.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <memory>
#include <string>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003);
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);
constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
inline bool Succeeded(HRESULT r) { return r >= 0; }

constexpr uint32_t DROPEFFECT_NONE = 0;
constexpr uint32_t DROPEFFECT_COPY = 1;
constexpr uint32_t DROPEFFECT_MOVE = 2;
constexpr uint32_t DROPEFFECT_LINK = 4;

// The key state of a drag: the MK_ bits of mouse messages (Messages.h), and Alt.
constexpr uint32_t MK_ALT = 0x0020;

constexpr uint32_t DVASPECT_CONTENT = 1;
constexpr uint32_t TYMED_NULL = 0;
constexpr uint32_t TYMED_HGLOBAL = 1;
constexpr uint32_t TYMED_FILE = 2;
constexpr uint32_t TYMED_ISTREAM = 4;
constexpr uint32_t DATADIR_GET = 1;
constexpr uint32_t DATADIR_SET = 2;

// Bytes of the DROPFILES head of a CF_HDROP block.
constexpr size_t DropFilesHeadSize = 20;

// One format a data object offers. No target devices here: ptd is always null.
struct FORMATETC {
    uint16_t cfFormat = 0;
    void* ptd = nullptr;
    uint32_t dwAspect = DVASPECT_CONTENT;
    int32_t lindex = -1;
    uint32_t tymed = TYMED_HGLOBAL;
};

// A block handed over by GetData. The receiver owns it: the bytes are its own copy.
struct STGMEDIUM {
    uint32_t tymed = TYMED_NULL;
    std::string hGlobal;  // the block itself, its size the block's size
};
void ReleaseStgMedium(STGMEDIUM& medium);

class IEnumFORMATETC {
public:
    virtual ~IEnumFORMATETC() = default;
    // Copies up to `count` entries from the current position; S_OK when all of them were there, else S_FALSE.
    virtual HRESULT Next(uint32_t count, FORMATETC* entries, uint32_t* fetched) = 0;
    virtual HRESULT Skip(uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& out) = 0;
};

class IDataObject {
public:
    virtual ~IDataObject() = default;
    virtual HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) = 0;
    virtual HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) = 0;
    virtual HRESULT QueryGetData(const FORMATETC& format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(const FORMATETC& in, FORMATETC& out) = 0;
    virtual HRESULT SetData(const FORMATETC& format, const STGMEDIUM& medium, bool release) = 0;
    virtual HRESULT EnumFormatEtc(uint32_t direction, std::shared_ptr<IEnumFORMATETC>& out) = 0;
    // Advise sinks do not exist here; every data object answers OLE_E_ADVISENOTSUPPORTED.
    virtual HRESULT DAdvise(const FORMATETC& format, uint32_t advf, uint32_t& connection) = 0;
    virtual HRESULT DUnadvise(uint32_t connection) = 0;
};

// Hears a drag over a registered window. Points are in screen coordinates; `keyState` holds MK_ bits.
// On entry `effect` holds the effects the source allows; the target leaves there the one it grants.
class IDropTarget {
public:
    virtual ~IDropTarget() = default;
    virtual HRESULT DragEnter(const std::shared_ptr<IDataObject>& data, uint32_t keyState, TPoint pt,
                              uint32_t& effect) = 0;
    virtual HRESULT DragOver(uint32_t keyState, TPoint pt, uint32_t& effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(const std::shared_ptr<IDataObject>& data, uint32_t keyState, TPoint pt, uint32_t& effect) = 0;
};

// Follows a drag it started: asked whether to go on whenever the mouse or keys change, told the granted effect.
class IDropSource {
public:
    virtual ~IDropSource() = default;
    // S_OK to go on, DRAGDROP_S_DROP to drop here, DRAGDROP_S_CANCEL to stop.
    virtual HRESULT QueryContinueDrag(bool escapePressed, uint32_t keyState) = 0;
    virtual HRESULT GiveFeedback(uint32_t effect) = 0;
};

// Runs a drag of `data` until it is dropped or cancelled; the mouse capture is taken for the drag. Answers
// DRAGDROP_S_DROP with the effect the target granted, DRAGDROP_S_CANCEL with DROPEFFECT_NONE, or E_UNEXPECTED
// while another drag runs. Where the desktop offers no drag service (an offscreen display) the drag runs among
// the program's own windows, through the same drag events.
HRESULT DoDragDrop(const std::shared_ptr<IDataObject>& data, const std::shared_ptr<IDropSource>& source,
                   uint32_t okEffects, uint32_t& effect);

// Makes `window` a drop target until it is revoked or its window goes. The target's answers decide the drop;
// an exception inside it is reported and counts as no effect.
HRESULT RegisterDragDrop(HWND window, std::shared_ptr<IDropTarget> target);
HRESULT RevokeDragDrop(HWND window);
