#include <gtest/gtest.h>
#include <dshow.h>

#include <wrl/client.h>

#include "pipeline/framework/DibUtils.h"
#include "pipeline/framework/FilterPropertyPage.h"
#include "pipeline/framework/LargeIntegers.h"
#include "pipeline/framework/PinList.h"
#include "pipeline/framework/SysDevEnum.h"
#include "pipeline/framework/tests/TestDoubles.h"
#include "toolkit/com/ComHelpers.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

TEST(DibUtils, RowAndImageSizes)
{
    EXPECT_EQ(100u, WidthBytes(24 * 33));
    EXPECT_EQ(4u, WidthBytes(1));
    EXPECT_EQ(0u, WidthBytes(0));
    BITMAPINFOHEADER header{};
    header.biWidth = 320;
    header.biHeight = -240;
    header.biBitCount = 32;
    EXPECT_EQ(-307200, DibSizeSigned(header));
    EXPECT_EQ(307200u, DibSize(header));
}

TEST(DibUtils, BitmapSubtypes)
{
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } bitfields{};
    auto& header = bitfields.header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    const size_t withMasks = sizeof(bitfields);
    const struct {
        WORD bits;
        DWORD compression;
        DWORD masks[3];
        size_t available;
        GUID subtype;
    } cases[] = {
        {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, withMasks, MEDIASUBTYPE_RGB565},
        {16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}, withMasks, MEDIASUBTYPE_RGB555},
        {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, sizeof(BITMAPINFOHEADER), GUID_NULL},  // masks missing
        {16, BI_RGB, {}, sizeof(BITMAPINFOHEADER), MEDIASUBTYPE_RGB555},
        {12, BI_RGB, {}, sizeof(BITMAPINFOHEADER), GUID_NULL},
        {8, BI_RGB, {}, sizeof(BITMAPINFOHEADER), MEDIASUBTYPE_RGB8},
        {24, BI_RGB, {}, sizeof(BITMAPINFOHEADER), MEDIASUBTYPE_RGB24},
        {32, BI_RGB, {}, sizeof(BITMAPINFOHEADER), MEDIASUBTYPE_RGB32},
        {16, MAKEFOURCC('Y', 'U', 'Y', '2'), {}, sizeof(BITMAPINFOHEADER), MEDIASUBTYPE_YUY2},
    };
    for (const auto& c : cases) {
        header.biBitCount = c.bits;
        header.biCompression = c.compression;
        std::copy(std::begin(c.masks), std::end(c.masks), bitfields.masks);
        EXPECT_EQ(c.subtype, GetBitmapSubtype(header, c.available)) << c.bits << " " << c.compression;
    }
}

TEST(LargeIntegers, LLMulDivIsExactAndSaturates)
{
    const struct {
        LONGLONG a, b, c, d, result;
    } cases[] = {
        {3, 5, 2, 0, 7},
        {-3, 5, 2, 0, -7},
        {3, -5, 2, 0, -7},
        {1LL << 62, 4, 1, 0, 0x7FFFFFFFFFFFFFFFLL},
        {-(1LL << 62), 4, 1, 0, static_cast<LONGLONG>(0x8000000000000000ULL)},
        {10, 10, 3, 1, 33},
        {1LL << 40, 1LL << 40, 1LL << 40, 0, 1LL << 40},  // the product needs 81 bits
        {10, 10, -3, 0, -33},
        {1, 1, 0, 0, 0x7FFFFFFFFFFFFFFFLL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, LLMulDiv(c.a, c.b, c.c, c.d)) << c.a << " " << c.b << " " << c.c << " " << c.d;
    ULARGE_INTEGER dividend;
    dividend.QuadPart = 10000000001ULL;
    ULONG remainder = 0;
    EXPECT_EQ(3333333333u, EnlargedUnsignedDivide(dividend, 3, &remainder));
    EXPECT_EQ(2u, remainder);
}

TEST(SysDevEnum, ListsACategoryAndBindsOnlyWithinIt)
{
    TSysDevEnum devices(CLSID_LegacyAmFilterCategory);
    EXPECT_EQ(nullptr, devices.BindFilter(-1));
    EXPECT_EQ(nullptr, devices.BindFilter(devices.GetFilterCount()));
    EXPECT_THROW(devices.GetFilterEntry(devices.GetFilterCount()), std::out_of_range);
    ASSERT_GT(devices.GetFilterCount(), 0);
    // Some entries name filters Wine cannot create; others bind.
    int bound = 0;
    for (int n = 0; n < devices.GetFilterCount(); ++n) {
        const ComPtr<IBaseFilter> filter = AdoptNew(devices.BindFilter(n));
        bound += filter ? 1 : 0;
    }
    EXPECT_GT(bound, 0);
    const GUID noCategory = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    devices.SelectCategory(noCategory);
    EXPECT_EQ(0, devices.GetFilterCount());
}

TEST(PinList, ListsAFiltersPins)
{
    auto* source = new TTestSource;
    source->NonDelegatingAddRef();
    {
        TPinList pins(source->BaseFilter());
        ASSERT_EQ(1, pins.Count());
        EXPECT_EQ(source->GetPin(0)->Pin(), pins.GetPin(0));
        EXPECT_EQ(nullptr, pins.GetPin(1));
        PIN_INFO info{};
        ASSERT_TRUE(pins.GetPinInfo(0, info));
        ASSERT_TRUE(pins.GetPinInfo(0, info));  // the first answer's reference is given back
        EXPECT_STREQ(L"Out", info.achName);
        info.pFilter->Release();
        EXPECT_FALSE(pins.GetPinInfo(3, info));
    }
    EXPECT_EQ(1, source->RefCount());
    source->NonDelegatingRelease();
}

TEST(ShowFilterPropertyPage, DoesNothingWithoutAFilterOrForAnUnknownKind)
{
    EXPECT_EQ(S_FALSE, ShowFilterPropertyPage(nullptr, nullptr, fdkPropertyPages));
    auto* source = new TTestSource;
    source->NonDelegatingAddRef();
    EXPECT_EQ(S_FALSE, ShowFilterPropertyPage(nullptr, source->BaseFilter(), 6));
    for (int kind = fdkPropertyPages; kind <= fdkCompressAbout; ++kind)
        EXPECT_EQ(E_NOINTERFACE, ShowFilterPropertyPage(nullptr, source->BaseFilter(), kind)) << kind;
    source->NonDelegatingRelease();
}
