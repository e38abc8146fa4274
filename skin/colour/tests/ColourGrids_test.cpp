// The colour dialog's small parts as a user meets them: pressing a grid cell picks its colour and marks
// it, custom colours fill in rotation, the swatch shows its colour in a black frame and the empty
// control leaves alone what was drawn on it; unskinned and in the built skins.
#include "skin/colour/ColorViewer.h"
#include "skin/colour/EmptyControl.h"
#include "skin/colour/SkinColorGrid.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "testing/MessagePump.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

class ColourGrids : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(600, 300);

    template <typename G>
    G* Add(TskSkinData* skin = nullptr)
    {
        auto* grid = new G(form.get());
        grid->SetParent(form.get());
        grid->SetLeft(10);
        grid->SetTop(10);
        if (skin)
            grid->SetSkinData(skin);
        return grid;
    }
    static POINT CentreOf(TskColorGridPanel* grid, int cell)
    {
        const TRect r = grid->Layout().CellRect(cell);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A left press and release at a cell's centre, as the mouse delivers them to the grid's window.
    static void PressCell(TskColorGridPanel* grid, int cell)
    {
        const POINT p = CentreOf(grid, cell);
        PostMessageW(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        PostMessageW(grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        testing_support::PumpPending();
    }
    static TColor CellPixel(TskColorGridPanel* grid, int cell)
    {
        const POINT p = CentreOf(grid, cell);
        return PixelAt(*Snapshot(grid), p.x, p.y);
    }
};

TEST_F(ColourGrids, PressingABasicCellPicksAndMarksItsColour)
{
    for (const wchar_t* skinName : {L"", L"Default", L"Office2007", L"Ember"}) {
        std::unique_ptr<TskSkinData> skin = *skinName ? LoadBuiltSkin(skinName) : nullptr;
        auto* grid = Add<TskSkinColorGrid>(skin.get());
        int changes = 0;
        grid->OnChange = [&](TObject* sender) {
            EXPECT_EQ(sender, grid);
            ++changes;
        };
        EXPECT_EQ(grid->Width(), 280);
        EXPECT_EQ(grid->Height(), 115);
        for (int cell : {1, 17, 48})
            EXPECT_TRUE(SameColor(CellPixel(grid, cell), BasicColors[cell - 1])) << cell;

        PressCell(grid, 17);
        EXPECT_EQ(grid->ColorValue(), BasicColors[16]);
        EXPECT_EQ(changes, 1);
        if (!*skinName) {
            // The mark: the plain pressed face around the cell, the colour still in the middle.
            const TRect frame = grid->Layout().FrameRect(17);
            EXPECT_TRUE(SameColor(PixelAt(*Snapshot(grid), frame.Left + 2, frame.Top + 2), 0xB59385));
            EXPECT_TRUE(SameColor(PixelAt(*Snapshot(grid), frame.Left, frame.Top), clNavy));
        }
        EXPECT_TRUE(SameColor(CellPixel(grid, 17), BasicColors[16]));

        // A colour outside the 48 is kept without a change event, and no cell stays marked.
        const auto marked = Snapshot(grid);
        grid->SetColorValue(0x123456);
        EXPECT_EQ(grid->ColorValue(), 0x123456);
        EXPECT_EQ(changes, 1);
        if (!*skinName) {
            const TRect frame = grid->Layout().FrameRect(17);
            EXPECT_FALSE(SameColor(PixelAt(*Snapshot(grid), frame.Left + 2, frame.Top + 2), 0xB59385));
        }
        delete grid;
    }
}

TEST_F(ColourGrids, CustomColoursFillInRotationAndPressingOnePicksIt)
{
    auto* grid = Add<TskSkinCustomColorGrid>();
    int changes = 0;
    grid->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(grid->ColCount(), 6);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_TRUE(SameColor(CellPixel(grid, 1), clWhite));
    for (int i = 1; i <= 13; ++i)
        grid->AddColor(RGBColor(static_cast<std::uint8_t>(i * 15), 0x40, 0x80));
    EXPECT_EQ(grid->AddCount(), 1);
    EXPECT_TRUE(SameColor(CellPixel(grid, 1), RGBColor(13 * 15, 0x40, 0x80)));
    EXPECT_TRUE(SameColor(CellPixel(grid, 12), RGBColor(12 * 15, 0x40, 0x80)));
    EXPECT_EQ(changes, 0);

    PressCell(grid, 2);
    EXPECT_EQ(grid->ColorValue(), RGBColor(2 * 15, 0x40, 0x80));
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(changes, 1);
    // Adding keeps the selection and the picked colour.
    grid->AddColor(clRed);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(grid->ColorValue(), RGBColor(2 * 15, 0x40, 0x80));
}

TEST_F(ColourGrids, TooSmallGridPaintsNoCellsAndPicksNothing)
{
    auto* grid = Add<TskSkinColorGrid>();
    grid->SetBounds(10, 10, 20, 30);
    int changes = 0;
    grid->OnChange = [&](TObject*) { ++changes; };
    for (int x = 0; x < 20; x += 3)
        grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 25));
    EXPECT_EQ(changes, 0);
    grid->SetColCount(0);
    EXPECT_EQ(grid->ColCount(), 12);
}

TEST_F(ColourGrids, SwatchShowsItsColourInABlackFrame)
{
    auto* host = new TBackgroundPanel(form.get());
    host->SetParent(form.get());
    host->SetBounds(0, 0, 100, 100);
    auto* viewer = new TskColorViewer(form.get());
    viewer->SetParent(host);
    viewer->SetBounds(20, 20, 40, 30);
    viewer->SetColorValue(0x3366CC);
    const auto picture = Snapshot(host);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 20, 20), clBlack));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 59, 49), clBlack));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 40, 35), 0x3366CC));
}

TEST_F(ColourGrids, EmptyControlLeavesWhatWasDrawnOnIt)
{
    auto* empty = new TskEmptyControl(form.get());
    empty->SetParent(form.get());
    empty->SetBounds(0, 0, 30, 30);
    EXPECT_EQ(empty->Perform(WM_ERASEBKGND, 0, 0), 1);
    auto picture = NewPicture(30, 30, clFuchsia);
    empty->PaintTo(picture->Canvas()->Handle(), 0, 0);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 15, 15), clFuchsia));
}

}  // namespace
