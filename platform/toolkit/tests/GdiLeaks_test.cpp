#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/MeasuringCanvas.h"
#include "toolkit/graphics/Picture.h"

#include "testing/Windows.h"

#include <gtest/gtest.h>

namespace {

// One round of everything that makes GDI objects: tools changed while selected, images resized and
// converted, handles asked for and released, pictures copied and encoded, failures on the way.
void Exercise()
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetSize(20, 20);
    TCanvas* canvas = bitmap.Canvas();
    for (TColor color : {clRed, clBlue, clBtnFace}) {
        canvas->Brush()->SetColor(color);
        canvas->Pen()->SetColor(color);
        canvas->Font()->SetHeight(-10 - (color & 7));
        canvas->Rectangle(0, 0, 10, 10);
        canvas->TextOut(0, 0, L"x");
    }
    bitmap.SetColorTable({{1, 2, 3, 0}});
    bitmap.Palette();
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(30, 10);
    bitmap.SetTransparent(true);
    TBitmap copy;
    copy.Assign(&bitmap);
    copy.Canvas()->Draw(0, 0, &bitmap);
    RECT frame{0, 0, 9, 9};
    Frame3D(copy.Canvas(), frame, clRed, clBlue, 2);
    ::DeleteObject(copy.ReleaseHandle());

    TMemoryStream stream;
    bitmap.SaveToStream(&stream);
    stream.SetPosition(0);
    TPicture picture;
    picture.Bitmap()->LoadFromStream(&stream);
    TJPEGImage jpeg;
    jpeg.Assign(picture.Graphic());
    TMemoryStream jpegStream;
    jpeg.SaveToStream(&jpegStream);
    jpegStream.SetPosition(0);
    TJPEGImage reloaded;
    reloaded.LoadFromStream(&jpegStream);
    bitmap.Canvas()->StretchDraw(RECT{0, 0, 5, 5}, &reloaded);

    TMemoryStream junk;
    junk.WriteBuffer("\xFF\xD8\xFF\xC0garbage", 12);
    junk.SetPosition(0);
    EXPECT_THROW(reloaded.LoadFromStream(&junk), EInvalidGraphic);

    TIcon icon;
    icon.SetHandle(::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION)));
    TImageList list(nullptr);
    list.Add(&bitmap, nullptr);
    list.AddIcon(&icon);
    list.Draw(canvas, 0, 0, 0, true);
    list.Draw(canvas, 0, 0, 1, false);
    list.GetIcon(1, &icon);
    TMemoryStream iconStream;
    icon.SaveToStream(&iconStream);
    iconStream.SetPosition(0);
    TIcon iconCopy;
    iconCopy.LoadFromStream(&iconStream);
    canvas->Draw(0, 0, &iconCopy);
    TMeasuringCanvas measuring;
    measuring.Font()->SetHeight(-20);
    measuring.TextWidth(L"measured");
}

}  // namespace

TEST(GdiLeaks, RepeatedUseLeavesNoGdiObjectsBehind)
{
    if (testing_support::LiveGdiObjects() == 0)
        GTEST_SKIP() << "this system does not count GDI objects";
    Exercise();  // the first round may make lasting objects (stock fonts, caches)
    const DWORD before = testing_support::LiveGdiObjects();
    for (int i = 0; i < 50; ++i)
        Exercise();
    EXPECT_LE(testing_support::LiveGdiObjects(), before + 5) << "a leak grows with every round";
}
