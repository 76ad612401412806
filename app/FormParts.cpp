/*
 * Builders for the configuration program's windows: dialog settings, the title and button panels,
 * buttons, labels, drop-down lists, check boxes, text lookup and glyphs drawn in code. Each
 * control is created with the owner and parent passed in, so the owner frees it. Fill_List and Txt
 * both read the shared text table Lang_Texts.
 */
#include "app/FormParts.h"

#include "app/data/LangTexts.h"

void Setup_Dialog(TForm* form, int clientWidth, int clientHeight)
{
    form->SetBorderStyle(bsSingle);
    form->SetBorderIcons(biSystemMenu);
    form->SetPosition(poScreenCenter);
    form->SetScaled(false);
    form->SetColor(Form_Color);
    form->Font()->SetName("Verdana");
    form->Font()->SetSize(8);
    form->SetShowHint(true);
    // The size is given for the client area, so the border and caption come on top of it.
    form->SetClientSize(clientWidth, clientHeight);
}

TPanel* Make_Title_Panel(TForm* form, TLabel*& codeLabel, TLabel*& descLabel)
{
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetHeight(69);
    panel->SetAlign(alTop);
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("");
    panel->SetColor(clWhite);
    codeLabel = Make_Label(form, panel, 16, 6);
    // A negative font height sets the character height in pixels without internal leading.
    codeLabel->Font()->SetHeight(-32);
    codeLabel->Font()->SetColor(clGray);
    descLabel = Make_Label(form, panel, 18, 46);
    descLabel->Font()->SetColor(clGray);
    descLabel->Font()->SetStyle(fsBold);
    return panel;
}

TPanel* Make_Button_Panel(TForm* form)
{
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetHeight(40);
    panel->SetAlign(alBottom);
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("");
    panel->SetColor(Form_Color);
    return panel;
}

TLbButton* Make_Button(TComponent* owner, TWinControl* parent, int x, int y, int width, int height,
                       TNotifyEvent onClick)
{
    auto* b = new TLbButton(owner);
    b->SetParent(parent);
    b->SetBounds(x, y, width, height);
    b->SetStyle(bsEncarta);
    b->SetColor(Form_Color);
    b->SetColorWhenDown(Button_Down_Color);
    b->SetHotTrackColor(clSkyBlue);
    b->SetLightColor(Button_Edge_Color);
    b->SetShadowColor(Button_Edge_Color);
    // An empty TNotifyEvent, the default, leaves the button without a click handler.
    b->OnClick = std::move(onClick);
    return b;
}

TLabel* Make_Label(TComponent* owner, TWinControl* parent, int x, int y, const std::string& caption)
{
    auto* l = new TLabel(owner);
    l->SetParent(parent);
    l->SetLeft(x);
    l->SetTop(y);
    l->SetCaption(caption);
    return l;
}

TComboBox* Make_List(TComponent* owner, TWinControl* parent, int x, int y, int width)
{
    auto* c = new TComboBox(owner);
    c->SetParent(parent);
    // Drop-down list style lets the user pick only among the items, with no typed text.
    c->SetStyle(csDropDownList);
    c->SetBounds(x, y, width, 21);
    return c;
}

TCheckBox* Make_Check(TComponent* owner, TWinControl* parent, int x, int y, int width)
{
    auto* c = new TCheckBox(owner);
    c->SetParent(parent);
    c->SetBounds(x, y, width, 19);
    return c;
}

// Example: first 10 and last 12 give three items, texts 10, 11 and 12, with text 10 selected.
void Fill_List(TComboBox* list, int first, int last)
{
    list->Items()->Clear();
    for (int n = first; n <= last; ++n) list->Items()->Add(Txt(n));
    list->SetItemIndex(0);
}

// Txt itself does no range check; `number` goes straight to Lang_Texts.
const std::string& Txt(int number) { return Lang_Texts[number]; }

// The bitmap is first filled with fuchsia, which then becomes the transparent colour, so only the
// drawing shows. For size 16, the margin m is 2 and e is 14. An unknown name gives a fully
// transparent glyph.
std::unique_ptr<TBitmap> Make_Glyph(const std::string& name, int size)
{
    auto glyph = std::make_unique<TBitmap>(size, size);
    TCanvas* c = glyph->Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Rect(0, 0, size, size));
    const int m = size / 8, e = size - m;
    if (name == "refresh") {
        // Two arrows chasing each other round a circle.
        c->Pen()->SetColor(0x008000);
        c->Pen()->SetWidth(2);
        c->Arc(m, m, e, e, e, size / 2, m, size / 2);
        c->Arc(m, m, e, e, m, size / 2, e, size / 2);
        c->Brush()->SetColor(0x008000);
        // At size 16 the arrow head is the triangle (10,5), (15,5), (13,10), on the right end of
        // the circle.
        const TPoint a[] = {{e - 4, size / 2 - 3}, {e + 1, size / 2 - 3}, {e - 1, size / 2 + 2}};
        c->Polygon(a);
    } else if (name == "info") {
        c->Pen()->SetColor(0xC07020);
        c->Brush()->SetColor(0xF0D0A0);
        c->Pen()->SetWidth(3);
        c->Ellipse(m, m, e, e);
        c->Brush()->SetColor(0xC07020);
        c->Pen()->SetWidth(1);
        // At size 16 the ring spans 2 to 14, the dot (5,4) to (11,10), and the bar x 5 to 11, y 6
        // to 12.
        c->Ellipse(size / 2 - 3, size / 4, size / 2 + 3, size / 4 + 6);
        c->FillRect(Rect(size / 2 - 3, size * 2 / 5, size / 2 + 3, e - size / 6));
    } else if (name == "options") {
        // A cog: four teeth, a wheel and its hole.
        c->Pen()->SetColor(0x505050);
        c->Brush()->SetColor(0xA0A0A0);
        // At size 16, t is 1, so the teeth are 2 pixels thick (x 7 to 9, y 2 to 14); the wheel
        // spans 3 to 12 and the hole 6 to 9.
        const int t = size / 10;
        c->FillRect(Rect(size / 2 - t, m, size / 2 + t, e));
        c->FillRect(Rect(m, size / 2 - t, e, size / 2 + t));
        c->Ellipse(size / 5, size / 5, size * 4 / 5, size * 4 / 5);
        c->Brush()->SetColor(clWhite);
        c->Ellipse(size * 2 / 5, size * 2 / 5, size * 3 / 5, size * 3 / 5);
    } else if (name == "close") {
        c->Pen()->SetColor(0x2020C0);
        // At size 16 the pen is 2 wide and the cross runs from 6 to 10 on both axes.
        c->Pen()->SetWidth(size / 8);
        c->MoveTo(m + 4, m + 4);
        c->LineTo(e - 4, e - 4);
        c->MoveTo(e - 4, m + 4);
        c->LineTo(m + 4, e - 4);
    } else if (name == "step") {
        // A right arrow: the step buttons lead on.
        c->Pen()->SetColor(0x806020);
        c->Brush()->SetColor(0xE0A040);
        // At size 16 the points are (2,5), (8,5), (8,2), (14,8), (8,14), (8,10), (2,10).
        const TPoint a[] = {{m, size / 3}, {size / 2, size / 3}, {size / 2, m},
                            {e, size / 2}, {size / 2, e}, {size / 2, size * 2 / 3}, {m, size * 2 / 3}};
        c->Polygon(a);
    }
    glyph->SetTransparentColor(clFuchsia);
    return glyph;
}
