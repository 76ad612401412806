/*
 * Tests the descriptor of what a grid cell shows: how the rotation angle is brought into range,
 * the size of a picture under each stretch mode, the cell type and fields each setter sets, the
 * multi-image index list and its change callback, Assign copying values but not owned objects, and
 * which objects the destructor frees. TTracked counts its own destructions in gFreed, so the last
 * test can see whether a graphic deleted the object handed to it.
 */
#include "grid/data/CellGraphic.h"
#include "grid/base/GridLists.h"

#include "grid/SettingsChecks.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destruction, to see which objects a cell graphic frees.
int gFreed = 0;
struct TTracked : TObject {
    ~TTracked() override { ++gFreed; }
};

// Builds a w x h picture from a blank bitmap, to feed the size cases.
std::unique_ptr<TPicture> PictureOf(int w, int h)
{
    auto p = std::make_unique<TPicture>();
    TBitmap b(w, h);
    p->SetGraphic(&b);
    return p;
}

}  // namespace

TEST(CellGraphic, AngleIsBroughtIntoOneTurn)
{
    const struct {
        int16_t in;
        // Whole turns are removed: 400 gives 40, and -725 gives -725 + 3 x 360 = 355. A positive
        // whole number of turns (360, 720) gives 360, while zero or a negative whole number of
        // turns (-360) gives 0.
        int out;
    } cases[] = {{-30, 330}, {720, 360}, {360, 360}, {0, 0}, {-360, 0}, {400, 40}, {-725, 355}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        TCellGraphic g;
        g.SetAngle(c.in);
        // Setting an angle also makes the cell a rotated one.
        EXPECT_EQ(g.CellType(), ctRotated);
        EXPECT_EQ(g.CellAngle(), c.out);
    }
}

TEST(CellGraphic, PictureSizeByStretchMode)
{
    const struct {
        const char* name;
        int w, h;
        TStretchMode mode;
        int padding, cw, rh;
        TPoint size;
    } cases[] = {
        {"aspect stretch, wide picture", 200, 100, StretchWithAspectRatio, 0, 100, 100, {100, 50}},
        {"aspect shrink, wide picture", 200, 100, ShrinkWithAspectRatio, 0, 100, 100, {100, 50}},
        {"shrink", 200, 100, Shrink, 0, 100, 100, {100, 100}},
        {"stretch", 200, 100, Stretch, 0, 100, 100, {100, 100}},
        {"no stretch", 200, 100, noStretch, 0, 100, 100, {200, 100}},
        {"aspect shrink keeps a small picture", 50, 50, ShrinkWithAspectRatio, 0, 100, 100, {50, 50}},
        {"shrink keeps a small picture", 50, 50, Shrink, 0, 100, 100, {50, 50}},
        {"aspect stretch grows", 50, 50, StretchWithAspectRatio, 0, 100, 80, {80, 80}},
        {"padding comes off both sides", 200, 100, StretchWithAspectRatio, 10, 110, 110, {100, 50}},
        {"halves round to even", 5, 2, StretchWithAspectRatio, 0, 100, 1, {2, 1}},
        {"tall picture", 100, 200, ShrinkWithAspectRatio, 0, 100, 100, {50, 100}},
    };
    // In the aspect modes the smaller ratio wins: 200 x 100 in a 100 x 100 cell scales by 0.5 to
    // 100 x 50, and 50 x 50 in a 100 x 80 cell grows to 80 x 80. Shrink and Stretch fill the cell
    // whatever the aspect. noStretch keeps 200 x 100 even where that overflows. The shrink modes
    // never enlarge a 50 x 50 picture. For 5 x 2 in a row of height 1 the scale is 1/2, so the
    // width of 2.5 rounds to 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = PictureOf(c.w, c.h);
        TCellGraphic g;
        g.SetPicture(picture.get(), false, c.mode, c.padding, haLeft, vaTop);
        EXPECT_EQ(g.GetPictureSize(c.cw, c.rh, true), c.size);
    }
    TCellGraphic bitmap;
    // The third argument false gives (0, 0) even with the 100 x 100 cell.
    EXPECT_EQ(bitmap.GetPictureSize(100, 100, false), TPoint(0, 0)) << "not a picture";
}

TEST(CellGraphic, SettersMakeTheirKind)
{
    TCellGraphic g;
    EXPECT_EQ(g.CellType(), ctNone);
    EXPECT_FALSE(g.CellCreated());

    g.SetCheckBox(true, true, true, haBeforeText, vaCenter);
    EXPECT_EQ(g.CellType(), ctDataCheckBox);
    EXPECT_TRUE(g.CellBoolean());
    EXPECT_TRUE(g.CellTransparent());
    EXPECT_EQ(g.CellHAlign(), haBeforeText);
    EXPECT_EQ(g.CellVAlign(), vaCenter);
    g.SetCheckBox(false, false, false, haLeft, vaTop);
    EXPECT_EQ(g.CellType(), ctCheckBox);

    // The overload that takes a state makes a tri-state box, with the state kept apart and
    // CellBoolean left false.
    g.SetCheckBox(cbGrayed, true, haLeft, vaTop);
    EXPECT_EQ(g.CellType(), ctTriStateCheckBox);
    EXPECT_EQ(g.CellCheckBoxState(), cbGrayed);
    EXPECT_FALSE(g.CellBoolean());

    g.SetRadioButton(true, false, haLeft, vaTop);
    EXPECT_EQ(g.CellType(), ctRadioButton);
    EXPECT_TRUE(g.CellBoolean());

    g.SetButton(30, 20, "Go", haFull, vaTop);
    EXPECT_EQ(g.CellType(), ctButton);
    // Both numbers are packed into CellIndex, the first in the low 16 bits and the second above
    // them: 20 x 65536 + 30 = 1310750.
    EXPECT_EQ(g.CellIndex() & 0xFFFF, 30);
    EXPECT_EQ(g.CellIndex() >> 16, 20);
    EXPECT_EQ(g.CellText(), "Go");

    g.SetImageIdx(4, haLeft, vaTop);
    EXPECT_EQ(g.CellType(), ctImageList);
    EXPECT_EQ(g.CellIndex(), 4);
    g.SetDataImage(5, haLeft, vaTop);
    EXPECT_EQ(g.CellType(), ctDataImage);
}

TEST(CellGraphic, MultiImageOwnsAnIndexListThatReportsItsCell)
{
    int reportedCol = -1, reportedRow = -1;
    TCellGraphic g;
    // The callback gets the column and row given here whenever the index list changes.
    g.SetMultiImage(3, 7, 0, haLeft, vaTop, [&](TObject*, int col, int row) {
        reportedCol = col;
        reportedRow = row;
    });
    EXPECT_EQ(g.CellType(), ctImages);
    // Direction 0 sets CellBoolean to true and direction 1 sets it to false.
    EXPECT_TRUE(g.CellBoolean()) << "direction 0: side by side";
    EXPECT_TRUE(g.CellCreated());
    // The list is held in CellBitmap and marked as created, so the graphic frees it.
    auto* images = dynamic_cast<TIntList*>(g.CellBitmap());
    ASSERT_NE(images, nullptr);
    images->Add(2);
    EXPECT_EQ(reportedCol, 3);
    EXPECT_EQ(reportedRow, 7);
    TCellGraphic stacked;
    stacked.SetMultiImage(0, 0, 1, haLeft, vaTop, nullptr);
    EXPECT_FALSE(stacked.CellBoolean());
}

TEST(CellGraphic, AssignCopiesEveryValueButNotTheObjects)
{
    // Static, so it outlives every graphic the check makes; the fields marked KEPT must keep their
    // target's value after Assign.
    static TObject object;
    using T = TCellGraphic;
    // Regression: the tri-state check box state was not copied. CellCreated stays with the object it owns, so
    // a copy never frees an object it does not hold.
    CheckAssignCopies<T>([] { return std::make_unique<T>(); },
                         {
                             ASSIGN_CASE(T, CellType, ctValue),
                             ASSIGN_CASE(T, CellVAlign, vaBottom),
                             ASSIGN_CASE(T, CellHAlign, haRight),
                             ASSIGN_CASE(T, CellIndex, 7),
                             ASSIGN_CASE(T, CellTransparent, true),
                             ASSIGN_CASE(T, CellValue, 2.5),
                             ASSIGN_CASE(T, CellAngle, 90),
                             ASSIGN_CASE(T, CellBoolean, true),
                             ASSIGN_CASE(T, CellErrFrom, 3),
                             ASSIGN_CASE(T, CellErrLen, 4),
                             ASSIGN_CASE(T, CellText, "caption"),
                             ASSIGN_CASE(T, CellBitmapColor, TColor(0x00FF00)),
                             ASSIGN_CASE(T, CellIconColor, TColor(0x0000FF)),
                             ASSIGN_KEPT(T, CellCreated, true),
                             ASSIGN_CASE(T, CellCheckBoxState, cbGrayed),
                             ASSIGN_KEPT(T, CellBitmap, &object),
                             ASSIGN_KEPT(T, CellVar, TCellVar(int64_t(-1))),
                         });
}

TEST(CellGraphic, FreesOnlyWhatItOwns)
{
    // Whether the object is freed depends on the cell type, the created flag and the angle. For
    // check boxes and radio buttons an angle of 1 means a glyph of their own, freed even when
    // created is false. ctImages and ctBalloon are freed whatever the flag says. ctDataCheckBox,
    // ctVirtCheckBox, ctInterface and ctNode are never freed, even when marked created.
    const struct {
        const char* name;
        TCellType kind;
        bool created;
        int angle;
        bool freed;
    } cases[] = {
        {"created bitmap", ctBitmap, true, 0, true},
        {"borrowed bitmap", ctBitmap, false, 0, false},
        {"created radio group", ctRadio, true, 0, true},
        {"created picture", ctPicture, true, 0, true},
        {"bit button's own glyph", ctBitButton, true, 0, true},
        {"image list indexes", ctImages, false, 0, true},
        {"balloon", ctBalloon, false, 0, true},
        {"check box with its own glyph", ctCheckBox, false, 1, true},
        {"check box with a shared glyph", ctDataCheckBox, true, 0, false},
        {"radio button with its own glyph", ctRadioButton, false, 1, true},
        {"virtual check box", ctVirtCheckBox, true, 1, false},
        {"interfaced cell", ctInterface, true, 0, false},
        {"node", ctNode, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tracked = std::make_unique<TTracked>();
        gFreed = 0;
        {
            TCellGraphic g;
            g.SetCellType(c.kind);
            g.SetCellCreated(c.created);
            g.SetCellAngle(c.angle);
            // The graphic gets a raw pointer while the unique_ptr still holds the object, and the
            // graphic is destroyed at the end of this block.
            g.SetCellBitmap(tracked.get());
        }
        // Exactly one destruction where the graphic frees the object, none otherwise; after a free
        // the unique_ptr gives up the pointer so the object is not deleted twice.
        EXPECT_EQ(gFreed, c.freed ? 1 : 0);
        if (c.freed)
            (void)tracked.release();  // the graphic has freed it
    }
}
