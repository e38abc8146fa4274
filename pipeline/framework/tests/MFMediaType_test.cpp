#include "pipeline/framework/MFMediaType.h"

#include <gtest/gtest.h>
#include <uuids.h>

#include "pipeline/framework/tests/TestDoubles.h"

using namespace pipeline_test;

TEST(MFMediaType, CopyIsDeepAndFreeEmptiesTheFormat)
{
    TMFMediaType source;
    MakeVideoType(&source, 16);
    TMFMediaType copy(static_cast<const AM_MEDIA_TYPE&>(source));
    EXPECT_NE(source.pbFormat, copy.pbFormat);
    EXPECT_TRUE(MediaTypesEqual(&source, &copy));
    FreeMediaType(copy);
    EXPECT_EQ(0u, copy.cbFormat);
    EXPECT_EQ(nullptr, copy.pbFormat);
}

TEST(MFMediaType, ATypeWhoseFormatSizeHasNoBlockCopiesWithoutAFormat)
{
    TMFMediaType broken;
    broken.formattype = FORMAT_VideoInfo;
    broken.cbFormat = sizeof(VIDEOINFOHEADER);  // but no block
    TMFMediaType copy(static_cast<const AM_MEDIA_TYPE&>(broken));
    EXPECT_EQ(0u, copy.cbFormat);
    EXPECT_EQ(nullptr, VideoInfoHeader(&broken));
}

TEST(MFMediaType, VideoInfoHeaderChecksTheFormatTypeAndSize)
{
    TMFMediaType video;
    MakeVideoType(&video);
    EXPECT_NE(nullptr, VideoInfoHeader(&video));
    video.cbFormat = sizeof(VIDEOINFOHEADER) - 1;
    EXPECT_EQ(nullptr, VideoInfoHeader(&video));
    video.cbFormat = sizeof(VIDEOINFOHEADER);
    video.formattype = FORMAT_WaveFormatEx;
    EXPECT_EQ(nullptr, VideoInfoHeader(&video));
}

TEST(MFMediaType, PartialMatching)
{
    TMFMediaType video8;
    MakeVideoType(&video8, 8);
    TMFMediaType video16;
    MakeVideoType(&video16, 16);
    TMFMediaType anything;
    anything.lSampleSize = 0;
    TMFMediaType anyVideo;
    anyVideo.majortype = MEDIATYPE_Video;
    TMFMediaType audio;
    audio.majortype = MEDIATYPE_Audio;
    const struct {
        const AM_MEDIA_TYPE* type;
        const AM_MEDIA_TYPE* partial;
        bool matches;
    } cases[] = {
        {&video8, &video8, true},     // a type matches itself
        {&video8, &anything, true},   // GUID_NULL everywhere matches any type
        {&video8, &anyVideo, true},   // major type only
        {&video8, &audio, false},     // other major type
        {&video8, &video16, false},   // same GUIDs, other format block
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, MediaTypeMatchesPartial(c.type, c.partial));
    EXPECT_TRUE(MediaTypeIsPartial(&anyVideo));
    EXPECT_FALSE(MediaTypeIsPartial(&video8));
    EXPECT_FALSE(MediaTypesEqual(&video8, &video16));
}

TEST(MFMediaType, GetWideStringCopy)
{
    LPWSTR copy = nullptr;
    ASSERT_EQ(S_OK, GetWideStringCopy(L"Out", &copy));
    EXPECT_STREQ(L"Out", copy);
    ::CoTaskMemFree(copy);
    EXPECT_EQ(E_POINTER, GetWideStringCopy(L"x", nullptr));
}
