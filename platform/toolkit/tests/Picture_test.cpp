#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

String TempFile(const String& name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return String(folder) + L"cv-graphics-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + name;
}

class TTempFile {
public:
    explicit TTempFile(const String& name) : m_path(TempFile(name)) {}
    ~TTempFile() { ::DeleteFileW(m_path.c_str()); }
    const String& Path() const { return m_path; }

private:
    String m_path;
};

// A picture with smooth gradients and a solid block, which JPEG keeps within a small error.
void PaintTestPicture(TBitmap& bitmap, int width, int height)
{
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(x * 255 / width);
            row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / height);
            row[3 * x + 2] = 128;
        }
    }
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(RECT{8, 8, 24, 24});
}

// Largest and mean difference of the colour bytes of two 24-bit bitmaps of one size.
std::pair<int, double> Differences(TBitmap& a, TBitmap& b)
{
    int largest = 0;
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const auto* ra = static_cast<const std::uint8_t*>(a.ScanLine(y));
        const auto* rb = static_cast<const std::uint8_t*>(b.ScanLine(y));
        for (int i = 0; i < a.Width() * 3; ++i) {
            const int difference = std::abs(ra[i] - rb[i]);
            largest = std::max(largest, difference);
            sum += difference;
        }
    }
    return {largest, sum / (a.Width() * a.Height() * 3)};
}

class TFakeGraphic : public TBitmap {};

}  // namespace

TEST(Picture, ABitmapGoesThroughAFileByItsExtension)
{
    TTempFile file(L"picture.BMP");
    TPicture picture;
    PaintTestPicture(*picture.Bitmap(), 40, 30);
    picture.SaveToFile(file.Path());

    TPicture loaded;
    loaded.LoadFromFile(file.Path());
    auto* bitmap = dynamic_cast<TBitmap*>(loaded.Graphic());
    ASSERT_NE(bitmap, nullptr) << "the .bmp extension picks TBitmap, whatever its case";
    EXPECT_EQ(loaded.Width(), 40);
    EXPECT_EQ(loaded.Height(), 30);
    EXPECT_EQ(Differences(*picture.Bitmap(), *bitmap).first, 0);
}

TEST(Picture, AJpegGoesThroughAFileWithinTheLossOfItsQuality)
{
    TTempFile file(L"photo.jpg");
    TBitmap original;
    PaintTestPicture(original, 64, 48);
    TJPEGImage jpeg;
    EXPECT_EQ(jpeg.CompressionQuality(), 90);
    jpeg.Assign(&original);
    jpeg.SaveToFile(file.Path());

    TPicture picture;
    picture.LoadFromFile(file.Path());
    ASSERT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.Height(), 48);
    TBitmap decoded;
    decoded.Assign(picture.Graphic());
    ASSERT_EQ(decoded.Width(), 64);
    EXPECT_EQ(decoded.PixelFormat(), pf24bit);
    // Sharp edges ring a little; on the whole quality 90 stays close to the original.
    EXPECT_LE(Differences(original, decoded).second, 3.0);
    const TColor centre = decoded.Canvas()->Pixels(16, 16);
    EXPECT_GE(RedOf(centre), 230);
    EXPECT_LE(GreenOf(centre), 25);
}

TEST(Picture, LowerQualityMakesSmallerFiles)
{
    TBitmap original;
    PaintTestPicture(original, 64, 48);
    std::int64_t sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        TJPEGImage jpeg;
        jpeg.SetCompressionQuality(i == 0 ? 90 : 20);
        jpeg.Assign(&original);
        TMemoryStream stream;
        jpeg.SaveToStream(&stream);
        sizes[i] = stream.Size();
    }
    EXPECT_GT(sizes[0], sizes[1]);
}

TEST(Picture, UnknownExtensionsAreRefusedAndThePictureKeepsItsGraphic)
{
    TPicture picture;
    picture.Bitmap()->SetSize(3, 3);
    try {
        picture.LoadFromFile(L"C:\\nowhere\\image.xyz");
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), L"Unknown picture file extension (.xyz)");
    }
    EXPECT_EQ(picture.Width(), 3);

    TTempFile broken(L"broken.bmp");
    {
        TFileStream stream(broken.Path(), fmCreate);
        stream.WriteBuffer("BMnonsense-nonsense", 19);
    }
    EXPECT_THROW(picture.LoadFromFile(broken.Path()), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 3) << "a failed load leaves the old graphic";
}

TEST(Picture, RegisteredClassesWinUntilTheyAreUnregistered)
{
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L".JPEG"), GraphicClassOf<TJPEGImage>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"ico"), GraphicClassOf<TIcon>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"png"), nullptr);

    TPicture::RegisterFileFormat(L"bmp", L"Fake bitmaps", GraphicClassOf<TFakeGraphic>());
    TPicture::RegisterFileFormat(L"fak", L"Fake bitmaps", GraphicClassOf<TFakeGraphic>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"bmp"), GraphicClassOf<TFakeGraphic>());
    EXPECT_EQ(TPicture::FileFormats().front().description, L"Fake bitmaps");
    TPicture::UnregisterGraphicClass(GraphicClassOf<TFakeGraphic>());
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"fak"), nullptr);
    EXPECT_EQ(TPicture::GraphicClassOfExtension(L"bmp"), GraphicClassOf<TBitmap>()) << "the earlier one is back";
}

TEST(Picture, SetGraphicStoresACopyOfTheSameClassAndBitmapForcesItsType)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 4);
    TPicture picture;
    int changes = 0;
    picture.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    picture.SetGraphic(&bitmap);
    ASSERT_NE(picture.Graphic(), &bitmap);
    EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_GE(changes, 1);

    const int before = changes;
    picture.Bitmap()->Canvas()->FillRect(RECT{0, 0, 1, 1});
    EXPECT_GT(changes, before) << "drawing on the graphic changes the picture";

    picture.Icon();
    EXPECT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);
    EXPECT_TRUE(picture.Graphic()->Empty());

    TPicture other;
    other.Assign(&picture);
    EXPECT_NE(dynamic_cast<TIcon*>(other.Graphic()), nullptr);
    other.Assign(nullptr);
    EXPECT_EQ(other.Graphic(), nullptr);
}

TEST(JpegImage, BrokenDataRaisesInvalidGraphic)
{
    TBitmap original;
    PaintTestPicture(original, 32, 32);
    TJPEGImage jpeg;
    jpeg.Assign(&original);
    TMemoryStream good;
    jpeg.SaveToStream(&good);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(good.Size()));
    good.SetPosition(0);
    good.ReadBuffer(bytes.data(), bytes.size());

    struct Case {
        const char* fault;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"no SOI marker", {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}},
        {"only the SOI marker", {0xFF, 0xD8}},
        {"cut in the headers", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 30)},
        {"frame header with zero width",
         [&] {
             auto data = bytes;
             for (std::size_t i = 0; i + 8 < data.size(); ++i)
                 if (data[i] == 0xFF && data[i + 1] == 0xC0) {
                     data[i + 7] = 0;
                     data[i + 8] = 0;
                     break;
                 }
             return data;
         }()},
    };
    for (const auto& c : cases) {
        TMemoryStream stream;
        if (!c.data.empty())
            stream.WriteBuffer(c.data.data(), c.data.size());
        stream.SetPosition(0);
        TJPEGImage broken;
        EXPECT_THROW(broken.LoadFromStream(&stream), EInvalidGraphic) << c.fault;
        EXPECT_TRUE(broken.Empty()) << c.fault;
    }
}

TEST(JpegImage, AssignFromAnyGraphicAndBackToABitmap)
{
    TIcon icon;
    icon.SetHandle(::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION)));
    ASSERT_FALSE(icon.Empty());
    TJPEGImage jpeg;
    jpeg.Assign(&icon);
    EXPECT_EQ(jpeg.Width(), icon.Width());
    TBitmap bitmap;
    bitmap.Assign(&jpeg);
    EXPECT_EQ(bitmap.Width(), icon.Width());
    EXPECT_THROW(jpeg.SetWidth(3), EInvalidGraphicOperation);
}
