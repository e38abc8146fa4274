// The caption buttons and the caption of each skin we carry, drawn by the active objects themselves
// on the caption strip of the form picture: idle, hovered, pressed, inactive, the restore look of a
// maximized form, half-way through a hover morph, and the plain caption buttons of an unskinned
// frame. Compared with golden/objects_<skin>.png (CV_UPDATE_GOLDEN=1 writes them; look at them).
#include "skin/pixels/tests/GoldenPicture.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/tests/SkinObjectTesting.h"

#include "rtl/Conversions.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinCaptionObject.h"
#include "skin/form/SkinFormLayout.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kRows = 7;
constexpr int kGap = 4;

std::filesystem::path GoldenDir()
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    return std::filesystem::path(Utf8ToString(root ? root : ".")) / "skin" / "form" / "tests" / "golden";
}

struct Strip {
    int width, height;
};

// The caption buttons drawn from their own picture go where the form lays them out at the picture's size.
void LayOutAsTheForm(TFakeObjectHost& host, TskSkinData& skin)
{
    TBitmap* picture = skin.Picture();
    const TskFormLayout layout =
        CalcSkinLayout(skin.FormInfo(), picture->Width(), picture->Height(), picture->Width(), picture->Height());
    std::vector<TskLayoutObject> objects;
    for (const auto& object : host.objects) {
        TskLayoutObject o;
        o.Rect = object->ObjectRect;
        if (auto* button = dynamic_cast<TskSkinStdButtonObject*>(object.get()); button && button->SkinRectInAPicture) {
            o.Kind = TskLayoutObject::CaptionButton;
            o.Command = button->Command;
            o.Width = RectWidth(button->SkinRect);
            o.Height = RectHeight(button->SkinRect);
        } else if (dynamic_cast<TskSkinCaptionObject*>(object.get())) {
            o.Kind = TskLayoutObject::Caption;
        }
        objects.push_back(o);
    }
    LayoutCaptionButtons(layout, objects);
    for (std::size_t i = 0; i < objects.size(); ++i)
        host.objects[i]->ObjectRect = objects[i].Rect;
}

// One look: the host in a state, the objects of the skin drawn over the caption strip.
void DrawRow(TFakeObjectHost& host, TskSkinData& skin, HDC gallery, int row, Strip strip,
             const std::function<void()>& arrange, bool update)
{
    TBitmap* picture = skin.Picture();
    host.surface.Canvas()->CopyRect({0, 0, strip.width, strip.height}, picture->Canvas(), {0, 0, strip.width, strip.height});
    arrange();
    for (const auto& object : host.objects)
        object->Draw(host.surface.Canvas(), update);
    ::BitBlt(gallery, 0, row * (strip.height + kGap), strip.width, strip.height, host.surface.Canvas()->Handle(), 0, 0,
             SRCCOPY);
}

std::unique_ptr<TBitmap> DrawObjectGallery(TskSkinData& skin)
{
    const Strip strip{skin.Picture()->Width(), skin.FormInfo().clientrect.Top};
    auto gallery = std::make_unique<TBitmap>();
    gallery->SetPixelFormat(pf24bit);
    gallery->SetSize(strip.width, kRows * (strip.height + kGap));
    gallery->Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(0xD0, 0xD3, 0xD6)));
    gallery->Canvas()->FillRect({0, 0, gallery->Width(), gallery->Height()});
    const HDC dc = gallery->Canvas()->Handle();

    TForm form(nullptr);
    form.SetCaption(L"Chatvault");
    auto fresh = [&](TFakeObjectHost& host) {
        host.skinData = &skin;
        host.form = &form;
        host.supportNCArea = false;  // the caption draws its own background, as on a client-painted form
        host.CreateObjects();
        LayOutAsTheForm(host, skin);
    };
    auto each = [](TFakeObjectHost& host, const std::function<void(TskSkinStdButtonObject&)>& action) {
        for (const auto& object : host.objects)
            if (auto* button = dynamic_cast<TskSkinStdButtonObject*>(object.get()))
                action(*button);
    };
    {
        TFakeObjectHost host(nullptr, strip.width, strip.height);
        fresh(host);
        DrawRow(host, skin, dc, 0, strip, [] {}, false);
    }
    {
        TFakeObjectHost host(nullptr, strip.width, strip.height);
        fresh(host);
        DrawRow(host, skin, dc, 1, strip, [&] { each(host, [](TskSkinStdButtonObject& b) { b.Active = b.MouseIn = true; }); },
                true);
    }
    {
        TFakeObjectHost host(nullptr, strip.width, strip.height);
        fresh(host);
        DrawRow(host, skin, dc, 2, strip, [&] {
            each(host, [](TskSkinStdButtonObject& b) {
                b.MouseEnter();
                if (b.Command != cmSysMenu)
                    b.MouseDown(mbLeft, 1, 1);
            });
        }, true);
    }
    {
        TFakeObjectHost host(nullptr, strip.width, strip.height);
        fresh(host);
        host.formActive = host.ncActive = false;
        DrawRow(host, skin, dc, 3, strip, [] {}, true);
    }
    {
        TFakeObjectHost host(nullptr, strip.width, strip.height);
        fresh(host);
        host.state = wsMaximized;
        DrawRow(host, skin, dc, 4, strip, [&] {
            each(host, [](TskSkinStdButtonObject& b) {
                if (b.Command == cmMaximize)
                    b.Active = b.MouseIn = true;
            });
        }, true);
    }
    {
        TFakeObjectHost host(nullptr, strip.width, strip.height);
        fresh(host);
        DrawRow(host, skin, dc, 5, strip, [&] {
            each(host, [](TskSkinStdButtonObject& b) {
                b.Morphing = true;
                b.Active = b.MouseIn = true;
                b.SetMorphFactor(0.4);
            });
        }, true);
    }
    {
        // The plain caption buttons of a frame without a skin: normal, hot, pressed, and the glyphs.
        TFakeObjectHost host(nullptr, strip.width, strip.height);
        host.surface.Canvas()->Brush()->SetColor(clBtnFace);
        host.surface.Canvas()->FillRect({0, 0, strip.width, strip.height});
        const TStdCommand commands[] = {cmMinimize, cmMaximize, cmClose, cmRollUp, cmMinimizeToTray, cmSysMenu};
        int x = 4;
        for (int look = 0; look < 3; ++look)
            for (TStdCommand command : commands) {
                TskSkinStdButtonObject button(&host, L"b", command);
                button.ObjectRect = {x, 6, x + 16, 22};
                if (look > 0)
                    button.MouseEnter();
                if (look > 1)
                    button.MouseDown(mbLeft, 1, 1);
                button.Draw(host.surface.Canvas(), true);
                x += 17;
            }
        ::BitBlt(dc, 0, 6 * (strip.height + kGap), strip.width, strip.height, host.surface.Canvas()->Handle(), 0, 0,
                 SRCCOPY);
    }
    return gallery;
}

class SkinObjectGallery : public testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinObjectGallery, LooksAsItsGoldenPicture)
{
    const String name = GetParam();
    TskSkinData skin(nullptr);
    skin.LoadFromCompressedFile(BuiltSkin(name));
    ASSERT_FALSE(skin.Empty());
    std::unique_ptr<TBitmap> actual = DrawObjectGallery(skin);

    ExpectGoldenPicture(*actual, GoldenDir() / (L"objects_" + name + L".png"), L"objects_" + name + L".actual.png");
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinObjectGallery, testing::Values(L"Office2007", L"Default", L"Ember"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) { return StringToUtf8(info.param); });

}  // namespace
