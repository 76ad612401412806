#pragma once
// The look of the strips at the top and bottom of a drop-down's popup: colours, caption, image, height, border
// and their buttons. The drop-down and the grid's control look each own one header and one footer appearance;
// the popup panels draw from copies made with Assign.
#include "platform/graphics/Graphics.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

enum TButtonAlignment { baLeft, baRight };

// ============================================================================ Buttons of a strip
// An owned list of strip buttons. Only the item setters that change how a button looks fire OnChange.
template <class TItem>
class TStripButtons : public TPersistent {
public:
    explicit TStripButtons(TPersistent* owner) : FOwner(owner) {}
    TPersistent* GetOwner() const { return FOwner; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TItem* Items(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError("List index out of bounds (" + std::to_string(index) + ")");
        return FItems[index].get();
    }
    TItem* Add() { return Insert(Count()); }
    TItem* Insert(int index)
    {
        index = std::clamp(index, 0, Count());
        FItems.insert(FItems.begin() + index, std::make_unique<TItem>(this));
        return FItems[index].get();
    }
    void Delete(int index)
    {
        Items(index);
        FItems.erase(FItems.begin() + index);
    }
    void Clear() { FItems.clear(); }
    int IndexOf(const TItem* item) const
    {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i].get() == item)
                return i;
        return -1;
    }

    // From a list of the same kind: as many items as it has, each assigned from its counterpart.
    void Assign(const TPersistent* source) override
    {
        auto* other = dynamic_cast<const TStripButtons*>(source);
        if (!other) {
            TPersistent::Assign(source);
            return;
        }
        if (other == this)
            return;
        while (Count() > other->Count())
            FItems.pop_back();
        while (Count() < other->Count())
            Add();
        for (int i = 0; i < Count(); ++i)
            FItems[i]->Assign(other->FItems[i].get());
    }

    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }

    TNotifyEvent OnChange;

private:
    TPersistent* FOwner;
    std::vector<std::unique_ptr<TItem>> FItems;
};

class THeaderButton : public TPersistent {
public:
    explicit THeaderButton(TStripButtons<THeaderButton>* collection) : FCollection(collection) {}
    TStripButtons<THeaderButton>* Collection() const { return FCollection; }
    int Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int Width() const { return FWidth; }   // 0: sized to the caption
    void SetWidth(int value);
    int Height() const { return FHeight; }  // 0: sized to the caption
    void SetHeight(int value) { FHeight = value; }

    void Assign(const TPersistent* source) override;

private:
    void Changed();
    TStripButtons<THeaderButton>* FCollection;
    std::string FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    int FHeight = 0;
    int FWidth = 0;
};

class TFooterButton : public TPersistent {
public:
    explicit TFooterButton(TStripButtons<TFooterButton>* collection) : FCollection(collection) {}
    TStripButtons<TFooterButton>* Collection() const { return FCollection; }
    int Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    // The result a click gives the popup; some results close it (see the popup button).
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }

    void Assign(const TPersistent* source) override;

private:
    void Changed();
    TStripButtons<TFooterButton>* FCollection;
    std::string FCaption;
    int FImageIndex = -1;
    TModalResult FModalResult = mrNone;
    bool FEnabled = true;
    int FHeight = 0;
    int FWidth = 0;
};

using THeaderButtons = TStripButtons<THeaderButton>;
using TFooterButtons = TStripButtons<TFooterButton>;

// ============================================================================ Strip appearances
// Only Visible (OnChange) and changes inside Buttons (OnButtonsChanged) notify; the other properties are
// read whenever the popup is set up.
// What the header and the footer strip share: colours, caption, font, border, image, height and their buttons.
template <class TButtons>
class TStripAppearance : public TPersistent {
public:
    TPersistent* GetOwner() const { return FOwner; }

    TColor Color() const { return FColor; }  // gradient start, or the solid colour when ColorTo is clNone
    void SetColor(TColor value) { FColor = value; }
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value) { FColorTo = value; }
    const std::string& Caption() const { return FCaption; }  // mark-up text
    void SetCaption(const std::string& value) { FCaption = value; }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection value) { FGradientDirection = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value)
    {
        if (FVisible == value)
            return;
        FVisible = value;
        if (OnChange)
            OnChange(this);
    }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value) { FBorderWidth = value; }
    int ImageIndex() const { return FImageIndex; }  // in the drop-down's Images
    void SetImageIndex(int value) { FImageIndex = value; }
    TButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(const TButtons* value) { FButtons->Assign(value); }
    TButtonAlignment ButtonAlignment() const { return FButtonAlignment; }
    void SetButtonAlignment(TButtonAlignment value) { FButtonAlignment = value; }

    TNotifyEvent OnChange;
    TNotifyEvent OnButtonsChanged;

protected:
    explicit TStripAppearance(TPersistent* AOwner)
        : FOwner(AOwner), FFont(std::make_unique<TFont>()), FButtons(std::make_unique<TButtons>(AOwner))
    {
        FButtons->OnChange = [this](TObject*) {
            if (OnButtonsChanged)
                OnButtonsChanged(this);
        };
    }

    // Visible goes through its setter so that a change is announced, before the buttons are copied.
    void AssignStrip(const TStripAppearance& other)
    {
        AssignStripColors(other);
        FCaption = other.FCaption;
        FImageIndex = other.FImageIndex;
        FBorderWidth = other.FBorderWidth;
        FHeight = other.FHeight;
        SetVisible(other.FVisible);
        FButtonAlignment = other.FButtonAlignment;
        FButtons->Assign(other.FButtons.get());
    }
    void AssignStripColors(const TStripAppearance& other)
    {
        FColorTo = other.FColorTo;
        FColor = other.FColor;
        FBorderColor = other.FBorderColor;
        FFont->Assign(other.FFont.get());
        FGradientDirection = other.FGradientDirection;
    }

private:
    TPersistent* FOwner;
    bool FVisible = true;
    int FHeight = 22;
    int FBorderWidth = 1;
    int FImageIndex = -1;
    std::string FCaption;
    TColor FColorTo = clWhite;
    TColor FColor = clSilver;
    TColor FBorderColor = clBlack;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TButtons> FButtons;
    TGradientDirection FGradientDirection = gdVertical;
    TButtonAlignment FButtonAlignment = baRight;
};

class THeaderAppearance : public TStripAppearance<THeaderButtons> {
public:
    explicit THeaderAppearance(TPersistent* AOwner);

    // From another header appearance only; any other source is ignored.
    void Assign(const TPersistent* source) override;
    // ColorTo, Color, BorderColor, Font and GradientDirection of another header appearance.
    void AssignColors(const TPersistent* source);
};

class TFooterAppearance : public TStripAppearance<TFooterButtons> {
public:
    explicit TFooterAppearance(TPersistent* AOwner);

    bool SizeGrip() const { return FSizeGrip; }  // shown when the popup can be sized
    void SetSizeGrip(bool value) { FSizeGrip = value; }

    // From another footer appearance only; any other source is ignored.
    void Assign(const TPersistent* source) override;
    void AssignColors(const TPersistent* source);

private:
    bool FSizeGrip = true;
};
