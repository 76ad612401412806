#pragma once
// Pictures that cell mark-up shows: THTMLPicture keeps a picture file's bytes and decodes them (one frame
// at a time for animated GIF files); TPictureContainer holds pictures by name for a form, and
// THTMLPictureCache the pictures the renderer loaded from "://" sources, by their source text.
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

CORVANE_EXCEPTION(EResNotFound, Exception)

using TDownloadProgressEvent = std::function<void(TObject* Sender, unsigned dwSize, unsigned dwTotSize)>;
using TDownloadCancelEvent = std::function<void(TObject* Sender, bool& Cancel)>;
using TDownloadCompleteEvent = std::function<void(TObject* Sender)>;
using TDownloadErrorEvent = std::function<void(TObject* Sender, const std::string& err)>;

class THTMLPicture : public TGraphic {
public:
    THTMLPicture();
    ~THTMLPicture() override;

    // ---- TGraphic
    bool Empty() const override { return FIsEmpty; }
    int Width() const override;   // of the decoded frame; 0 when nothing is decoded
    int Height() const override;
    void SetWidth(int) override {}   // a picture keeps its own size
    void SetHeight(int) override {}
    // From another THTMLPicture: its bytes, decoded from the first frame. Null or any other source empties it.
    void Assign(const TPersistent* source) override;
    std::unique_ptr<TGraphic> Clone() const override;
    std::string ClassName() const override { return "THTMLPicture"; }

    // ---- Loading. Every load decodes the new bytes first and keeps the previous picture when they do not
    // decode: LoadFromFile then answers quietly, the other loads raise.
    void LoadFromFile(const std::string& path) override;
    void LoadFromBytes(const std::string& bytes) override;  // decodes and fires OnChange
    std::string SaveToBytes() const override { return FDatastream; }
    void LoadFromStream(const std::string* stream);  // nothing for a null stream
    void SaveToStream(std::string* stream) const;     // the bytes unchanged
    void ReadData(const std::string& bytes);          // as LoadFromBytes, without OnChange
    std::string WriteData() const { return FDatastream; }
    // The program's resource of that name; nothing when there is none.
    void LoadFromResourceName(const std::string& resName);
    // The program's resource of that number; raises EResNotFound when there is none.
    void LoadFromResourceID(int resID);
    // "RES://name" loads a resource, "FILE://path" a picture file (any case of the scheme); other URLs
    // are remembered and load nothing.
    void LoadFromURL(const std::string& url);
    // Pictures do not go through the clipboard.
    void LoadFromClipboardFormat(unsigned) {}
    void SaveToClipboardFormat(unsigned&) const {}

    // ---- Properties
    bool Stretch() const { return FStretched; }
    void SetStretch(bool value) { FStretched = value; }
    bool Asynch() const { return FAsynch; }
    void SetAsynch(bool value) { FAsynch = value; }
    const std::string& ID() const { return FID; }
    const std::string& URL() const { return FURL; }
    bool ThreadBusy() const { return FThreadBusy; }
    bool IsGIF() const;
    int MaxWidth() const;   // the animation area of a GIF, else Width
    int MaxHeight() const;
    int FrameXPos() const { return FFrameXPos; }
    int FrameYPos() const { return FFrameYPos; }
    int FrameXSize() const { return FFrameXSize; }
    int FrameYSize() const { return FFrameYSize; }
    bool FrameTransparent() const { return FFrameTransp; }
    int FrameDisposal() const { return FFrameDisposal; }

    // ---- Frames, 1-based
    int Frame() const { return FFrame; }
    void SetFrame(int value);  // decodes that frame and fires OnFrameChange
    int FrameCount() const;    // -1 for data that is not a GIF
    void FrameNext();          // after the last, the first
    void FramePrev();          // before the first, the last
    // Delay of frame `frame` in hundredths of a second, -1 when there is no such GIF frame; also reads its
    // transparency and disposal.
    int FrameTime(int frame);
    // One animation step, meant for every 100 ms: true when the frame changed.
    bool Step();

    TNotifyEvent OnFrameChange;
    TDownloadErrorEvent OnDownLoadError;
    TDownloadCompleteEvent OnDownLoadComplete;
    TDownloadCancelEvent OnDownLoadCancel;
    TDownloadProgressEvent OnDownLoadProgress;

protected:
    void Draw(TCanvas& canvas, const TRect& r) const override;

private:
    // The graphic that `bytes` show at `frame`, with the frame's place; raises on undecodable data.
    struct TDecoded;
    static TDecoded Decode(const std::string& bytes, int frame);
    void Commit(std::string bytes, TDecoded decoded);
    void Clear();

    std::string FDatastream;
    bool FIsEmpty = true;
    bool FStretched = false;
    std::unique_ptr<TGraphic> gpPicture;
    unsigned FLogPixX = ScreenPixelsPerInch;
    unsigned FLogPixY = ScreenPixelsPerInch;
    std::string FURL;
    std::string FID;
    bool FIsDB = false;
    bool FAsynch = true;
    bool FThreadBusy = false;
    int FFrame = 1;
    mutable int FFrameCount = -1;
    uint16_t FFrameXPos = 0, FFrameYPos = 0, FFrameXSize = 0, FFrameYSize = 0;
    bool FFrameTransp = false;
    int16_t FFrameDisposal = 0;
    uint16_t FAnimMaxX = 0, FAnimMaxY = 0;
    int FNextCount = -1;
    int FTimerCount = -1;
};

class TPictureCollection;

// A named picture of a container.
class TPictureItem : public TPersistent {
public:
    explicit TPictureItem(TPictureCollection* collection);
    ~TPictureItem() override;
    THTMLPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const THTMLPicture* value);  // copies the picture
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t value) { FTag = value; }
    TPictureCollection* Collection() const { return FCollection; }
    void Assign(const TPersistent* source) override;  // picture, name and tag of another item

private:
    TPictureCollection* FCollection;
    std::unique_ptr<THTMLPicture> FPicture;
    int32_t FTag = 0;
    std::string FName;
};

// The items of a container, which it owns.
class TPictureCollection : public TPersistent {
public:
    explicit TPictureCollection(TComponent* owner);
    ~TPictureCollection() override;
    TComponent* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TPictureItem* Items(int index) const;  // raises EListError out of range
    TPictureItem* Add();
    TPictureItem* Insert(int index);
    void Delete(int index);
    void Clear();
    void Assign(const TPersistent* source) override;  // copies every item of another collection
    bool Animate();  // one step of every picture; true when any changed frame

private:
    TComponent* FOwner;
    std::vector<std::unique_ptr<TPictureItem>> FItems;
};

// Pictures by name, for mark-up sources without ":".
class TPictureContainer : public TComponent {
public:
    explicit TPictureContainer(TComponent* AOwner);
    ~TPictureContainer() override;
    TPictureCollection* Items() const { return FItems.get(); }
    // Copies the items: the container keeps owning its own collection.
    void SetItems(const TPictureCollection* value);
    // The picture of the first item named `name` (ASCII case ignored); null when there is none.
    virtual THTMLPicture* FindPicture(const std::string& name) const;
    std::string ClassName() const override { return "TPictureContainer"; }

private:
    std::unique_ptr<TPictureCollection> FItems;
};

// Pictures loaded from "://" sources, found again by the source text; it owns them.
class THTMLPictureCache : public TObject {
public:
    THTMLPictureCache();
    ~THTMLPictureCache() override;
    THTMLPictureCache(const THTMLPictureCache&) = delete;
    THTMLPictureCache& operator=(const THTMLPictureCache&) = delete;
    int Count() const { return static_cast<int>(FPictures.size()); }
    THTMLPicture* Pictures(int index) const;  // raises EListError out of range
    THTMLPicture* AddPicture();  // a new empty picture, appended
    THTMLPicture* FindPicture(const std::string& id) const;  // exact comparison
    void ClearPictures();
    bool Animate();

private:
    std::vector<std::unique_ptr<THTMLPicture>> FPictures;
};

// `path` when it exists; otherwise the existing path that equals it when case is ignored (mark-up
// upper-cases its values, file names keep their case); empty when there is none.
std::string ExistingPathIgnoringCase(const std::string& path);
