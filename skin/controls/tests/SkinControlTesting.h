#pragma once
// What the skinned controls' tests share: skins (the built-in ones, and a test skin drawn here with
// plain coloured pictures whose every part is told apart by colour), pictures of controls taken
// through the toolkit's paint-into-a-DC, and the count of the thread's windows.
#include "rtl/String.h"
#include "skin/controls/SkinCustomControl.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/forms/Form.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

class TskSkinData;
class TWinControl;

namespace skin_controls_test {

// The colours of the test skin's box picture (30 x 30, corners and edges 4 pixels).
constexpr TColor kCorner = 0x000000FF;  // red
constexpr TColor kEdge = 0x0000FF00;    // green
constexpr TColor kClient = 0x00FF0000;  // blue
// The faces of the test skin's button pictures: normal, active, down, focused, disabled.
constexpr TColor kButtonFaces[] = {0x00C0C0C0, 0x00FFE0C0, 0x00804000, 0x0080FFFF, 0x00E8E8E8};

// A container for text tests: unskinned it fills itself with kBackground, skinned it shows its entry.
constexpr TColor kBackground = 0x00F0F0F0;
class TBackgroundPanel : public TskSkinCustomControl {
public:
    using TskSkinCustomControl::TskSkinCustomControl;
    void DrawPlainImage(TBitmap* bitmap) override;
};

// A mouse message's point.
inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
// "left,top,right,bottom", to compare rectangles readably.
std::string RectText(const TRect& r);
inline std::string RectText(const RECT& r) { return RectText(TRect{r.left, r.top, r.right, r.bottom}); }
// A 24-bit picture filled with one colour, and a rectangle filled on a picture.
std::unique_ptr<TBitmap> NewPicture(int width, int height, TColor color);
void Fill(TBitmap& bitmap, const RECT& r, TColor color);
// A folder of that name in the temporary folder, made when missing, for a test skin's files.
std::filesystem::path TestSkinFolder(const wchar_t* name);
// Writes the folder's skin.ini for a skin of controls only: the named pictures in order (indexes 0,
// 1, ...), an empty form part, and sections (the [SKINCONTROLS] list and its entries) after them.
void WriteTestSkinIni(const std::filesystem::path& folder, const std::string& skinName,
                      std::initializer_list<const char*> pictures, const std::string& sections);
// A container loaded from the skin.ini of a folder and the pictures it names.
std::unique_ptr<TskSkinData> LoadSkinFolder(const std::filesystem::path& folder);

// A container loaded with a skin the build made ("Office2007", "Default", "Ember").
std::unique_ptr<TskSkinData> LoadBuiltSkin(const String& name);
// A container loaded with the test skin: entries "box9" (nine parts, mask), "boxfixed" (fixed, mask),
// "boxacross" (three parts across), "boxdown" (three parts down), "bevel" (not a picture entry),
// "stdlabel" (Courier New 16, colour $00336699), "button" (kind 1 with five state pictures, faces
// kButtonFaces), "glowbutton" (kind 1, only a normal picture, a 42 x 32 glow), "fixedbutton" (kind 0
// with a mask), "effectbutton" (morphing, a 4-frame animation over the state pictures), "toolbutton"
// (kind 1, normal, active and down pictures, a 7 x 4 drop-down marker in the focused face's colour)
// and "morphcheck" (a check box of the full look on the button's normal and active pictures, morphing).
std::unique_ptr<TskSkinData> LoadTestSkin();

// A shown form of the given client size at a fixed place, for controls to live on.
std::unique_ptr<TForm> MakeHostForm(int width = 300, int height = 200);

// The control's picture as its parent paints it: PaintTo into a 24-bit bitmap of its size.
std::unique_ptr<TBitmap> Snapshot(TWinControl* control);
// The control with its child windows painted with WM_PRINT.
std::unique_ptr<TBitmap> PrintWindowPicture(TWinControl* control);
TColor PixelAt(TBitmap& bitmap, int x, int y);
// True when every channel differs by at most tolerance.
bool SameColor(TColor a, TColor b, int tolerance = 2);
// The contrast of two colours as readers judge it: the ratio of their relative luminances (1 for the
// same colour, 21 for black against white; text wants 4.5, a shape's edge 3).
double ContrastRatio(TColor a, TColor b);

// Windows of this thread, top-level and child.
int ThreadWindowCount();

// The golden picture goldenName (skin/controls/tests/golden/) compared with bitmap: at most 2 % of
// the pixels may be off by more than 48 in a channel. CV_UPDATE_GOLDEN=1 writes it instead.
::testing::AssertionResult MatchesGolden(TBitmap& bitmap, const String& goldenName);

}  // namespace skin_controls_test
