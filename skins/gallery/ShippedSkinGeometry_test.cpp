// The geometry of every skin we ship, on a real skinned form at two sizes: the caption's text area
// lies inside its caption and clear of the caption buttons, the buttons do not overlap one another
// or the sizing corners, and a shaped (masked) skin names its own hit-test points instead of
// leaving its corners as large as the frame's fixed corner pieces.
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/tests/SkinFormTesting.h"

#include "rtl/Conversions.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinCaptionObject.h"
#include "skin/form/SkinObjectGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool IsCornerCode(LRESULT code)
{
    return code == HTTOPLEFT || code == HTTOPRIGHT || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
}

class ShippedSkinGeometry : public testing::TestWithParam<const wchar_t*> {};

TEST_P(ShippedSkinGeometry, CaptionTextButtonsAndCornersKeepApart)
{
    for (const SIZE size : {SIZE{400, 300}, SIZE{700, 500}}) {
        SCOPED_TRACE(size.cx);
        TSkinnedTestForm f(GetParam(), size.cx, size.cy);
        ASSERT_TRUE(f.skinForm->Skinned());
        std::vector<TRect> buttons;
        TskSkinCaptionObject* caption = nullptr;
        for (int i = 0; i < f.skinForm->ObjectCount(); ++i) {
            TskActiveSkinObject* object = f.skinForm->Object(i);
            if (auto* c = dynamic_cast<TskSkinCaptionObject*>(object))
                caption = c;
            else if (dynamic_cast<TskSkinStdButtonObject*>(object) && !IsNullRect(object->ObjectRect))
                buttons.push_back(object->ObjectRect);
        }
        ASSERT_NE(caption, nullptr);
        ASSERT_GE(buttons.size(), 3u);

        const TRect& objectRect = caption->ObjectRect;
        TRect text = CaptionTextArea(caption->TextRect, RectWidth(objectRect), RectWidth(caption->SkinRect),
                                     caption->FrameRect, caption->FrameTextRect);
        EXPECT_GE(text.Left, 0);
        EXPECT_GE(text.Top, 0);
        EXPECT_LE(text.Right, RectWidth(objectRect)) << "the text area runs past its caption";
        EXPECT_LE(text.Bottom, RectHeight(objectRect));
        EXPECT_GT(RectWidth(text), 0);
        text = {text.Left + objectRect.Left, text.Top + objectRect.Top, text.Right + objectRect.Left,
                text.Bottom + objectRect.Top};
        for (const TRect& button : buttons)
            EXPECT_FALSE(Overlap(text, button)) << "the caption text runs under a button";

        for (size_t a = 0; a < buttons.size(); ++a)
            for (size_t b = a + 1; b < buttons.size(); ++b)
                EXPECT_FALSE(Overlap(buttons[a], buttons[b])) << "two caption buttons overlap";

        // The form is not active, so no object takes the hover and the hit test shows the frame's zones.
        const HWND window = f.form.Handle();
        for (const TRect& button : buttons) {
            int corners = 0;
            for (int y = button.Top; y < button.Bottom; ++y)
                for (int x = button.Left; x < button.Right; ++x)
                    corners += IsCornerCode(::SendMessageW(window, WM_NCHITTEST, 0,
                                                           MAKELPARAM(f.form.Left() + x, f.form.Top() + y)));
            EXPECT_EQ(corners, 0) << "a caption button lies in a sizing corner";
        }
    }
}

TEST_P(ShippedSkinGeometry, AShapedSkinNamesItsHitTestPoints)
{
    TskSkinData data(nullptr);
    data.LoadFromCompressedFile(BuiltSkin(GetParam()));
    if (!data.Mask())
        GTEST_SKIP() << "not a shaped skin";
    const TskFormInfo& info = data.FormInfo();
    // Without its own points a shaped skin's corners are the frame's corner pieces (tens of pixels).
    EXPECT_NE(info.hittestlefttoppoint, info.lefttoppoint);
    EXPECT_NE(info.hittestrighttoppoint, info.righttoppoint);
    EXPECT_NE(info.hittestleftbottompoint, info.leftbottompoint);
    EXPECT_NE(info.hittestrightbottompoint, info.rightbottompoint);
    EXPECT_LE(info.hittestlefttoppoint.X, 16);
    EXPECT_LE(info.hittestlefttoppoint.Y, 16);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSkinGeometry, testing::Values(L"Office2007", L"Default", L"Ember"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) { return StringToUtf8(info.param); });

}  // namespace
