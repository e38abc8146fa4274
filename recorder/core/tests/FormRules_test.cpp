#include "recorder/core/FormRules.h"

#include <gtest/gtest.h>

namespace recorder {
namespace {

TEST(FormRules, RecordedTimeTextReadsAsAClock)
{
    EXPECT_EQ(L"0:00:00.0", RecordedTimeText(0));
    EXPECT_EQ(L"0:00:04.4", RecordedTimeText(4493));
    EXPECT_EQ(L"1:02:03.0", RecordedTimeText(3723045));
    EXPECT_EQ(L"0:59:59.9", RecordedTimeText(3599999));
    EXPECT_EQ(L"25:00:00.0", RecordedTimeText(25LL * 3600000)) << "past a day";
    EXPECT_EQ(L"0:00:00.0", RecordedTimeText(-40));
}

TEST(FormRules, RecorderInfoFillsEveryPatternOnce)
{
    TRecorderInfo info;
    info.FileName = L"C:\\v\\%Time% 100%.mpg";
    info.Time = L"0:0:5:7";
    info.AreaKnown = true;
    info.Area = {10, -20, 330, 220};
    info.VideoCodec = L"%ACodec%";
    info.AudioCodec = L"MPEG Layer-3";
    EXPECT_EQ(L"C:\\v\\%Time% 100%.mpg|0:0:5:7|10,-20 320 x 240|%ACodec%/MPEG Layer-3|%time%",
              FillRecorderInfo(L"%FileName%|%Time%|%x%,%y% %w% x %h%|%VCodec%/%ACodec%|%time%", info));
    info.AreaKnown = false;
    EXPECT_EQ(L"-,- -x-", FillRecorderInfo(L"%x%,%y% %w%x%h%", info)) << "no numbers from a failed query";
    EXPECT_EQ(L"-x%", FillRecorderInfo(L"%w%x%", info)) << "patterns are read from the left";
}

// The status names the codecs the file is written with: an encoder format's own, whatever the lists
// chose; for uncompressed AVI the chosen ones, "No Compress" in the language; no sound named as such.
TEST(FormRules, StatusNamesTheCodecsTheRecordingUses)
{
    const struct {
        int formatCode;
        bool captureAudio;
        const wchar_t* videoChoice;
        const wchar_t* audioChoice;
        const wchar_t* video;
        const wchar_t* audio;
    } cases[] = {
        {8, true, L"Color Space Converter", L"No Compress", L"MPEG-4", L"AAC"},
        {1, true, L"No Compress", L"No Compress", L"MPEG-1", L"MPEG Layer II"},
        {13, true, L"Color Space Converter", L"PCM", L"MPEG-4 (XVID)", L"MPEG Layer II"},
        {16, false, L"Color Space Converter", L"No Compress", L"Sorenson Spark (FLV1)", L"Kein Ton"},
        {-1, true, L"No Compress", L"No Compress", L"Keine Kompression", L"Keine Kompression"},
        {-1, true, L"Test Codec", L"IMA ADPCM", L"Test Codec", L"IMA ADPCM"},
        {-1, false, L"Test Codec", L"IMA ADPCM", L"Test Codec", L"Kein Ton"},
        {77, true, L"No Compress", L"PCM", L"Keine Kompression", L"PCM"},  // a code no encoder format has
    };
    for (const auto& c : cases) {
        const TUsedCodecs used =
            UsedCodecNames(c.formatCode, c.captureAudio, c.videoChoice, c.audioChoice, L"Keine Kompression", L"Kein Ton");
        EXPECT_EQ(c.video, used.Video) << c.formatCode << " " << c.videoChoice;
        EXPECT_EQ(c.audio, used.Audio) << c.formatCode << " " << c.audioChoice;
    }
}

TEST(FormRules, FormatChangeKeepsTheNameUpToItsFirstDot)
{
    const struct {
        const wchar_t* name;
        const wchar_t* expected;
    } cases[] = {
        {L"MyVideo.avi", L"MyVideo.mpg"},
        {L"my.video.avi", L"my.mpg"},
        {L"MyVideo", L"MyVideo.mpg"},
        {L"MyVideo.", L"MyVideo.mpg"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, NameWithFormatExtension(c.name, L"mpg")) << c.name;
}

TEST(FormRules, TheSaveDialogOffersTheFormatsTypeFirst)
{
    EXPECT_EQ(SaveFilterForFormat(L"MPEG1 (*.mpg)", L"mpg", L"Alle Dateien|*.*"),
              L"MPEG1 (*.mpg)|*.mpg|Alle Dateien|*.*");
    EXPECT_EQ(SaveFilterForFormat(L"Flash Video (*.flv)", L"flv", L""), L"Flash Video (*.flv)|*.flv");
}

TEST(FormRules, WindowIsBroughtIntoTheWorkArea)
{
    const TScreenBox work = {0, 0, 1024, 738};
    const struct {
        TScreenBox window, expected;
    } cases[] = {
        {{100, 100, 580, 420}, {100, 100, 580, 420}},
        {{-32000, -32000, -31840, -31976}, {0, 0, 160, 24}},  // closed while minimised
        {{1800, 200, 2280, 520}, {544, 200, 1024, 520}},      // on a monitor now unplugged
        {{-50, -10, 430, 310}, {0, 0, 480, 320}},
        {{10, 10, 1510, 1010}, {0, 0, 1024, 738}},  // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, PlaceInWorkArea(c.window, work)) << c.window.Left << "," << c.window.Top;
}

TEST(FormRules, RegionIsCutToTheScreenOrRefused)
{
    const TScreenBox screen = {0, 0, 1024, 768};
    TScreenBox region = {-10, 700, 100, 800};
    ASSERT_TRUE(ClampRegionToScreen(region, screen));
    EXPECT_EQ((TScreenBox{0, 700, 100, 768}), region);
    for (TScreenBox refused : {TScreenBox{10, 10, 10, 100}, TScreenBox{10, 10, 100, 5}, TScreenBox{2000, 10, 2100, 50}}) {
        const TScreenBox before = refused;
        EXPECT_FALSE(ClampRegionToScreen(refused, screen)) << refused.Left << "," << refused.Right;
        EXPECT_EQ(before, refused);
    }
}

TEST(FormRules, StoredListIndexIsClampedToItsList)
{
    EXPECT_EQ(3, ClampListIndex(3, 7, 1));
    EXPECT_EQ(1, ClampListIndex(9, 7, 1));
    EXPECT_EQ(1, ClampListIndex(-2, 7, 1));
    EXPECT_EQ(0, ClampListIndex(3, 1, 1)) << "a list of one entry falls back to it";
    EXPECT_EQ(-1, ClampListIndex(0, 0, 1));
}

}  // namespace
}  // namespace recorder

namespace recorder {
namespace {

TEST(FormRules, TranslatorLineOnlyForAnotherLanguage)
{
    EXPECT_EQ(L"", TranslatorLine(L"English", L"Chatvault team", L"%1 is translated by"));
    EXPECT_EQ(L"", TranslatorLine(L"", L"Somebody", L"%1 is translated by"));
    EXPECT_EQ(L"english is translated by\r\nSomebody", TranslatorLine(L"english", L"Somebody", L"%1 is translated by"));
    EXPECT_EQ(L"\u00DCbersetzung (Deutsch, %1x) von\r\nAnna",
              TranslatorLine(L"Deutsch, %1x", L"Anna", L"\u00DCbersetzung (%1) von"))
        << "a name holding \"%1\" is put in once";
}

}  // namespace
}  // namespace recorder
