// The skinned form's two glow layers, checked at the API: a layered popup at the object's place that
// goes on activation changes, hiding, a skin change and the close of a menu, and leaves nothing behind.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/LayerManager.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/graphics/Bitmap.h"

#include <gtest/gtest.h>

namespace {

// A shown Ember form whose first object glows with the skin's first picture, 6 pixels up and left.
struct TGlowForm : TSkinnedTestForm {
    TGlowForm() : TSkinnedTestForm(L"Ember")
    {
        form.Show();
        testing_support::PumpPending();
        Activate(true);
        GiveGlow();
    }
    void GiveGlow()
    {
        object = skinForm->Object(0);
        object->GlowLayerPictureIndex = object->GlowLayerMaskPictureIndex = 0;
        object->GlowLayerOffsetX = object->GlowLayerOffsetY = 6;
        object->GlowLayerAlphaBlendValue = 200;
    }
    HWND Window(TskGlowLayer layer) const
    {
        TskLayerManager* manager = skinForm->GlowLayer(layer);
        TskLayerWindow* window = manager ? manager->LayerWindow() : nullptr;
        return window && window->HandleAllocated() ? window->Handle() : nullptr;
    }
    TskActiveSkinObject* object = nullptr;
};

TEST(SkinFormGlow, ShowsALayeredPopupAtTheObject)
{
    TGlowForm f;
    ASSERT_GT(f.skinForm->ObjectCount(), 0);
    EXPECT_FALSE(f.skinForm->GlowLayerShown(TskGlowLayer::Objects));
    f.object->ShowLayer();
    ASSERT_TRUE(f.skinForm->GlowLayerShown(TskGlowLayer::Objects));
    EXPECT_FALSE(f.skinForm->GlowLayerShown(TskGlowLayer::MenuObjects)) << "the other layer stays as it was";
    const HWND window = f.Window(TskGlowLayer::Objects);
    ASSERT_TRUE(window);
    EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(::IsWindowVisible(window));
    RECT r{};
    ::GetWindowRect(window, &r);
    const TRect objectRect = f.object->ObjectRect;
    EXPECT_EQ(r.left, f.form.Left() + objectRect.Left - 6);
    EXPECT_EQ(r.top, f.form.Top() + objectRect.Top - 6);
    TBitmap* picture = f.data.ActivePicture(0);
    EXPECT_EQ(r.right - r.left, picture->Width());
    EXPECT_EQ(r.bottom - r.top, picture->Height());
    f.object->HideLayer();
    EXPECT_FALSE(f.skinForm->GlowLayerShown(TskGlowLayer::Objects));
}

TEST(SkinFormGlow, WithoutGlowFramesNothingShows)
{
    TGlowForm f;
    f.data.SetShowCaptionButtonGlowFrames(false);
    f.object->ShowLayer();
    EXPECT_FALSE(f.skinForm->GlowLayerShown(TskGlowLayer::Objects));
    EXPECT_EQ(f.Window(TskGlowLayer::Objects), nullptr);
}

// Each way a glow must go: the form's activation changes, it hides, its skin changes, a menu closes.
TEST(SkinFormGlow, GoesOnActivationHidingSkinChangeAndMenuClose)
{
    struct Case {
        const char* name;
        TskGlowLayer layer;
        void (*end)(TGlowForm&);
    };
    const Case cases[] = {
        {"deactivation", TskGlowLayer::Objects, [](TGlowForm& f) { f.Activate(false); }},
        {"activation", TskGlowLayer::MenuObjects, [](TGlowForm& f) { f.Activate(true); }},
        {"hide", TskGlowLayer::Objects, [](TGlowForm& f) { f.form.Hide(); }},
        {"skin change", TskGlowLayer::MenuObjects, [](TGlowForm& f) { f.Load(L"Default"); }},
        {"menu close", TskGlowLayer::MenuObjects, [](TGlowForm& f) { ::SendMessageW(f.form.Handle(), WM_SKINMENU_CLOSED, 0, 0); }},
    };
    for (const Case& c : cases) {
        TGlowForm f;
        TBitmap* picture = f.data.ActivePicture(0);
        f.skinForm->ShowGlowLayer(c.layer, {f.form.Left(), f.form.Top()}, 255, picture, picture);
        ASSERT_TRUE(f.skinForm->GlowLayerShown(c.layer)) << c.name;
        c.end(f);
        EXPECT_FALSE(f.skinForm->GlowLayerShown(c.layer)) << c.name;
        const HWND window = f.Window(c.layer);
        EXPECT_TRUE(!window || !::IsWindowVisible(window)) << c.name;
    }
}

TEST(SkinFormGlow, FiftyShowsAndHidesLeaveNoObjectOrWindow)
{
    TGlowForm f;
    f.object->ShowLayer();
    f.skinForm->ShowGlowLayer(TskGlowLayer::MenuObjects, {10, 10}, 128, f.data.ActivePicture(0), f.data.ActivePicture(0));
    f.Activate(false);  // the first round makes the managers; they live as long as the form
    f.Activate(true);
    f.GiveGlow();
    testing_support::PumpPending();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = testing_support::WindowsOfThisThread();
    for (int i = 0; i < 50; ++i) {
        f.object->ShowLayer();
        TBitmap* picture = f.data.ActivePicture(0);
        f.skinForm->ShowGlowLayer(TskGlowLayer::MenuObjects, {10, 10}, 128, picture, picture);
        f.Activate(false);
        f.Activate(true);
        testing_support::PumpPending();
    }
    EXPECT_EQ(testing_support::LiveGdiObjects(), gdi);
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows);
}

}  // namespace
