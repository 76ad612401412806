/*
 * Tests for the image picker drop-down: building items from an image list or from the files of a
 * folder, mapping an image index to an item, moving with keys, type-ahead, and picking with a
 * click. The fixture builds a form with four coloured dots in an image list and the picker wrapped
 * in TTypeAheadProbe, and counts OnSelect and OnChange. The folder tests build a fresh folder
 * under the test output and check which entries become items, including entries that are no
 * readable picture.
 */
#include "grid/dropdown/VexImagePickerDropDown.h"

#include "grid/dropdown/TypeAheadProbe.h"

#include "platform/ui/TestHarness.h"

#include "Deadline.h"
#include "WatchedDevice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace TestHarness;

namespace {

// A filled circle of `color` on white, `size` pixels square.
std::unique_ptr<TBitmap> Dot(TColor color, int size = 16)
{
    // The white background matches the mask colour later passed to AddMasked, so only the circle
    // and its black outline stay visible.
    auto b = std::make_unique<TBitmap>(size, size);
    b->Canvas()->Brush()->SetColor(clWhite);
    b->Canvas()->FillRect(TRect(0, 0, size, size));
    b->Canvas()->Brush()->SetColor(color);
    b->Canvas()->Pen()->SetColor(clBlack);
    b->Canvas()->Ellipse(1, 1, size - 1, size - 1);
    return b;
}

class ImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Images = new TImageList(Form);
        // The four images take indexes 0 to 3 in the order red, lime, blue, yellow.
        for (const TColor c : {clRed, clLime, clBlue, clYellow}) Images->AddMasked(Dot(c).get(), clWhite);
        Picker = new TTypeAheadProbe<TVexImagePickerDropDown>(Form);
        Picker->SetParent(Form);
        Picker->SetBounds(20, 20, 120, 24);
        Picker->SetImages(Images);
        Picker->OnSelect = [this](TObject*) { ++Selects; };
        Picker->OnChange = [this](TObject*) { ++Changes; };
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    void Open()
    {
        // The ASSERT in this helper only leaves the helper, so a calling test continues even if
        // the drop-down did not open.
        ShowAndActivate(Form);
        Picker->SetFocus();
        Picker->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(Picker->DroppedDown());
    }
    TForm* Form = nullptr;
    TImageList* Images = nullptr;
    TTypeAheadProbe<TVexImagePickerDropDown>* Picker = nullptr;
    int Selects = 0;
    int Changes = 0;
};

}  // namespace

TEST_F(ImagePickerTest, ImageIndexFindsTheItemOfAnImageAndAnUnchangedIndexIsQuiet)
{
    // One item is added per image, with the item's image index equal to its position and an empty
    // caption.
    Picker->AddImagesFromImageList();
    ASSERT_EQ(Picker->Items()->Count(), 4);
    EXPECT_EQ(Picker->Items()->Items(3)->ImageIndex(), 3);
    EXPECT_EQ(Picker->Items()->Items(3)->Caption(), "");
    // Image 2 maps to item 2, which fires one select and one change. Setting the same item index
    // again fires nothing. Image 5 has no item, so the selection is cleared to -1.
    Picker->SetImageIndex(2);
    EXPECT_EQ(Picker->ItemIndex(), 2);
    EXPECT_EQ(Selects, 1);
    EXPECT_EQ(Changes, 1);
    Picker->SetItemIndex(2);
    EXPECT_EQ(Selects, 1) << "the same index fires nothing";
    Picker->SetImageIndex(5);
    EXPECT_EQ(Picker->ItemIndex(), -1);
    EXPECT_EQ(Picker->GetImageIndex(), -1);
}

TEST_F(ImagePickerTest, FolderImagesSkipFoldersAndFilesThatAreNoPictures)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(CORVANE_TEST_OUTPUT) / "dropdown" / "image-folder";
    // Removing the folder first means a rerun starts empty. The directory named sub.png checks
    // that a folder matching the mask does not become an item.
    fs::remove_all(folder);
    fs::create_directories(folder / "sub.png");
    Dot(clRed)->SaveToFile((folder / "b-red.bmp").string());
    Dot(clBlue)->SaveToFile((folder / "a-blue.bmp").string());
    // The file has a picture's extension but text content, so it must be rejected on its content,
    // not its name.
    std::ofstream(folder / "c-text.bmp") << "no picture here";
    std::ofstream(folder / "d-note.txt") << "not matched";

    Picker->AddImagesFromFolder((folder / "*.xyz").string(), true);
    EXPECT_EQ(Picker->Items()->Count(), 0) << "a mask matching nothing";
    // The test expects a-blue before b-red even though b-red was written first.
    Picker->AddImagesFromFolder((folder / "*.bmp").string(), true);
    ASSERT_EQ(Picker->Items()->Count(), 2) << "the text file with a picture's name is left out";
    EXPECT_EQ(Picker->Items()->Items(0)->Caption(), "a-blue.bmp");
    EXPECT_EQ(Picker->Items()->Items(1)->Image()->Graphic()->Width(), 16);
    Picker->AddImagesFromFolder((folder / "*.png").string(), false);
    EXPECT_EQ(Picker->Items()->Count(), 2) << "a folder matching the mask is no item";
}

// What matches the mask but is no picture file to read is skipped at once: a FIFO, a device, and a picture
// past the picture file limit (sound at its start, so only the bound keeps it out).
TEST_F(ImagePickerTest, FolderImagesSkipFifosDevicesAndOversizedFilesWithoutWaiting)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(CORVANE_TEST_OUTPUT) / "dropdown" / "image-folder-hostile";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Dot(clRed)->SaveToFile((folder / "a-red.bmp").string());
    Dot(clBlue)->SaveToFile((folder / "b-huge.bmp").string());
    // The resize keeps a valid bitmap header at the start of the file. A FIFO read would wait for
    // a writer, and /dev/zero never ends, so the deadline bounds how long the call may take.
    fs::resize_file(folder / "b-huge.bmp", static_cast<uintmax_t>(PictureFileLimit) + 1);  // sparse
    ASSERT_EQ(::mkfifo((folder / "c-fifo.bmp").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder / "d-zero.bmp");

    TDeadline deadline("adding the pictures of a folder", std::chrono::seconds(20));
    Picker->AddImagesFromFolder((folder / "*.bmp").string(), true);
    ASSERT_EQ(Picker->Items()->Count(), 1);
    EXPECT_EQ(Picker->Items()->Items(0)->Caption(), "a-red.bmp");
}

// A device in the folder, as a node or as a link to one, is left out without being opened.
TEST_F(ImagePickerTest, FolderImagesNeverOpenADevice)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(CORVANE_TEST_OUTPUT) / "dropdown" / "image-folder-device";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Dot(clRed)->SaveToFile((folder / "a-red.bmp").string());
    // The macro skips the test when no watched device can be made. Opens counts every time the
    // device is opened, both through its own name and through the relative link beside it.
    WATCHED_DEVICE_OR_SKIP(device, (folder / "b-device.bmp").string());
    fs::create_symlink("b-device.bmp", folder / "c-link.bmp");
    Picker->AddImagesFromFolder((folder / "*.bmp").string(), true);
    ASSERT_EQ(Picker->Items()->Count(), 1);
    EXPECT_EQ(Picker->Items()->Items(0)->Caption(), "a-red.bmp");
    EXPECT_EQ(device.Opens(), 0);
}

TEST_F(ImagePickerTest, KeysMoveTheSelectionEscapeRestoresAndTypeAheadFindsCaptions)
{
    Picker->AddImagesFromImageList();
    const char* names[] = {"Red", "Lime", "Blue", "Yellow"};
    // Captions give type-ahead text to search. The timer is held so that the search does not lapse
    // between keys.
    for (int i = 0; i < 4; ++i) Picker->Items()->Items(i)->SetCaption(names[i]);
    Picker->SetItemIndex(0);
    Picker->HoldTypeAheadTimer();
    Open();
    EXPECT_TRUE(SaveToPng(Picker->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/image-picker.png"));
    // While the list is open, two Down presses move from 0 to 2, and Escape then brings back the
    // item that was selected when the list opened.
    PressKey(Picker, VK_DOWN);
    PressKey(Picker, VK_DOWN);
    EXPECT_EQ(Picker->ItemIndex(), 2);
    EXPECT_TRUE(Picker->DroppedDown());
    PressKey(Picker, VK_ESCAPE);
    ProcessEvents();
    EXPECT_EQ(Picker->ItemIndex(), 0);
    Open();
    // Y finds Yellow at index 3, and Return closes the list keeping that item, so the image index
    // becomes 3 as well.
    PressKey(Picker, 'Y');
    EXPECT_EQ(Picker->ItemIndex(), 3);
    EXPECT_EQ(Picker->CurrentSearch(), "Y");
    PressKey(Picker, VK_RETURN);
    ProcessEvents();
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->GetImageIndex(), 3);
    Picker->SetFocus();
    PressKey(Picker, VK_UP);
    EXPECT_EQ(Picker->ItemIndex(), 2) << "closed, Up selects the previous item";
}

TEST_F(ImagePickerTest, AClickOnAnImageSelectsItAndCloses)
{
    Picker->AddImagesFromImageList();
    Open();
    TCustomItemSelector* panel = Picker->ItemSelector()->SelectorPanel();
    const TRect r = panel->GetItemRect(1);
    // The click lands 4 px inside the top-left corner of item 1, in panel coordinates, and is
    // expected to select that item and close the list.
    Click(panel, r.Left + 4, r.Top + 4);
    ProcessEvents();
    EXPECT_EQ(Picker->ItemIndex(), 1);
    EXPECT_FALSE(Picker->DroppedDown());
}
