// The text forms of skin values and the word kinds, with the cases the format singles out.
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Exceptions.h"
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "skin/files/SkinValues.h"
#include "skin/files/SkinWords.h"

#include <gtest/gtest.h>

namespace {

TRect Rect(const String& text)
{
    TRect rect{9, 9, 9, 9};
    ParseRect(text, rect);
    return rect;
}

TEST(SkinValues, RectanglesKeepOnlyTheDigitsOfFourFields)
{
    const struct {
        const wchar_t* text;
        TRect rect;
    } cases[] = {
        {L"10,5,30,25", {10, 5, 30, 25}},
        {L"10, 20 ,30,40", {10, 20, 30, 40}},  // blanks are skipped
        {L"-5,10,20,30", {5, 10, 20, 30}},     // so is the minus sign
        {L"1,2,3,4,5", {1, 2, 3, 4}},          // a fifth field is ignored
        {L"1a2,3,4,5", {12, 3, 4, 5}},
        {L"0,0,2147483647,0", {0, 0, 2147483647, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rect(c.text), c.rect) << std::string(c.text, c.text + wcslen(c.text));
}

TEST(SkinValues, AFieldWithoutDigitsIsAConversionError)
{
    for (const wchar_t* text : {L"", L"10,20,30", L"1,,3,4", L"a,b,c,d", L"0,0,99999999999,0", L"0,0,2147483648,0"}) {
        try {
            Rect(text);
            ADD_FAILURE() << "no error for " << std::string(text, text + wcslen(text));
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find("is not a valid integer value"), std::string::npos);
        }
    }
    TPoint point;
    EXPECT_THROW(ParsePoint(L"5", point), EConvertError);
    ParsePoint(L"-5,3", point);
    EXPECT_EQ(point, (TPoint{5, 3}));
}

TEST(SkinValues, ReadersTakeTheFormsDefaults)
{
    const TMemIniFile ini = IniOf(
        L"[s]\nempty=\nrect=1,2,3,4\nyes=1\nhex=$1\ntwo=2\nword=true\nstyles=fsbold fsunderline\n"
        L"caps=[fsBold]\nleft=taleftjustify\nTaCenter=TaCenter\nright=tarightjustify\n");
    TRect rect{1, 1, 1, 1};
    ReadRect(ini, L"s", L"missing", rect);
    EXPECT_EQ(rect, TRect{});
    EXPECT_THROW(ReadRect(ini, L"s", L"empty", rect), EConvertError);  // present with an empty value
    ReadRect(ini, L"S", L"RECT", rect);                                 // names ignore case
    EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
    TPoint point{1, 1};
    ReadPoint(ini, L"s", L"missing", point);
    EXPECT_EQ(point, TPoint{});

    EXPECT_TRUE(ReadBoolean(ini, L"s", L"yes"));
    EXPECT_TRUE(ReadBoolean(ini, L"s", L"hex"));
    EXPECT_FALSE(ReadBoolean(ini, L"s", L"two"));
    EXPECT_FALSE(ReadBoolean(ini, L"s", L"word"));
    EXPECT_FALSE(ReadBoolean(ini, L"s", L"missing"));

    EXPECT_EQ(ReadFontStyles(ini, L"s", L"styles"), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_TRUE(ReadFontStyles(ini, L"s", L"caps").Empty());
    EXPECT_TRUE(ReadFontStyles(ini, L"s", L"missing").Empty());

    EXPECT_EQ(ReadAlignment(ini, L"s", L"missing"), taCenter);
    EXPECT_EQ(ReadAlignment(ini, L"s", L"left"), taLeftJustify);
    EXPECT_EQ(ReadAlignment(ini, L"s", L"TaCenter"), taRightJustify);
    EXPECT_EQ(ReadAlignment(ini, L"s", L"right"), taRightJustify);
}

TEST(SkinValues, WritersWriteWhatReadersTake)
{
    TMemIniFile ini{String()};
    WriteRect(ini, L"s", L"rect", TRect{-1, 0, 5, 5});
    EXPECT_EQ(ini.ReadString(L"s", L"rect", L""), L"-1,0,5,5");
    WritePoint(ini, L"s", L"point", TPoint{7, 8});
    EXPECT_EQ(ini.ReadString(L"s", L"point", L""), L"7,8");
    WriteBoolean(ini, L"s", L"flag", true);
    EXPECT_EQ(ini.ReadString(L"s", L"flag", L""), L"1");
    WriteFontStyles(ini, L"s", L"none", TFontStyles{});
    EXPECT_EQ(ini.ReadString(L"s", L"none", L"x"), L"");
    WriteFontStyles(ini, L"s", L"all", TFontStyles{fsStrikeOut, fsBold, fsUnderline, fsItalic});
    EXPECT_EQ(ini.ReadString(L"s", L"all", L""), L"fsbold,fsitalic,fsunderline,fsstrikeout");
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
        WriteAlignment(ini, L"s", L"alignment", alignment);
        EXPECT_EQ(ReadAlignment(ini, L"s", L"alignment"), alignment);
    }
    TStringList lines;
    lines.Add(L"one");
    lines.Add(L"two");
    WriteStrings(ini, L"s", L"symbols", lines);
    EXPECT_EQ(ini.ReadString(L"s", L"symbolslinecount", L""), L"2");
    EXPECT_EQ(ini.ReadString(L"s", L"symbolsline1", L""), L"two");
}

TEST(SkinValues, ListsAreAppendedAndTheirCountsBounded)
{
    const TMemIniFile ini = IniOf(L"[s]\nsymbolslinecount=3\nsymbolsline0=a\nsymbolsline2=c\n"
                                  L"[PICTURES]\nactivepicturescount=2\n0=a.bmp\n1=b.bmp\n"
                                  L"[forged]\nxlinecount=2000000000\nxline0=only\n");
    TStringList list;
    list.Add(L"kept");
    ReadStrings(ini, L"s", L"symbols", list);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(0), L"kept");
    EXPECT_EQ(list.Get(2), L"");  // a missing line is empty
    EXPECT_EQ(list.Get(3), L"c");
    list.Clear();
    ReadCountedList(ini, L"PICTURES", L"activepictures", list);
    EXPECT_EQ(list.Text(), L"a.bmp\r\nb.bmp\r\n");
    // Two billion look-ups would take minutes; the section's highest line is line 0.
    list.Clear();
    ReadStrings(ini, L"forged", L"x", list);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(ReadEntryCount(ini, L"forged", L"xlinecount", L"xline"), 1);
    EXPECT_EQ(ReadEntryCount(ini, L"s", L"missing"), 0);
}

TEST(SkinValues, ListsWithGapsKeepTheirLastEntries)
{
    const TMemIniFile ini = IniOf(L"[PICTURES]\nactivepicturescount=4\n0=a.bmp\n3=d.bmp\n"
                                  L"[s]\nsymbolslinecount=4\nsymbolsline0=a\nsymbolsline3=d\n"
                                  L"[more]\nxlinecount=2\nxline0=a\nxline1=b\nxline7=beyond\n");
    TStringList list;
    ReadCountedList(ini, L"PICTURES", L"activepictures", list);
    EXPECT_EQ(list.Text(), L"a.bmp\r\n\r\n\r\nd.bmp\r\n");
    list.Clear();
    ReadStrings(ini, L"s", L"symbols", list);
    EXPECT_EQ(list.Text(), L"a\r\n\r\n\r\nd\r\n");
    list.Clear();
    ReadStrings(ini, L"more", L"x", list);  // the count holds: entries past it are not the list's
    EXPECT_EQ(list.Text(), L"a\r\nb\r\n");
}

TEST(SkinValues, WordKindsMatchInExactCaseWithTheirFallBacks)
{
    const TMemIniFile ini = IniOf(L"[s]\nst1=stvert\nst2=STVERT\nst3=stfull\nmk=mkrightslide\nmk2=x\n"
                                  L"ie=ieinvert\nie2=bright\nfp=fpvertical\nfp2=other\nrk=rkvertical\nrk2=knob\n"
                                  L"rk3=rkhorizontal\ngk=x\ncmd=cmrollup\ncmd2=cmminimizetotray\ncmd3=close\n");
    EXPECT_EQ(ReadStretchType(ini, L"s", L"st1"), stVert);
    EXPECT_EQ(ReadStretchType(ini, L"s", L"st2"), stHorz);  // words compare in exact case
    EXPECT_EQ(ReadStretchType(ini, L"s", L"st3"), stFull);
    EXPECT_EQ(ReadStretchType(ini, L"s", L"missing"), stFull);
    EXPECT_EQ(ReadMorphKind(ini, L"s", L"mk"), mkRightSlide);
    EXPECT_EQ(ReadMorphKind(ini, L"s", L"mk2"), mkDefault);
    EXPECT_EQ(ReadInActiveEffect(ini, L"s", L"ie"), ieInvert);
    EXPECT_EQ(ReadInActiveEffect(ini, L"s", L"ie2"), ieGrayScale);
    EXPECT_EQ(ReadInActiveEffect(ini, L"s", L"missing"), ieBrightness);
    EXPECT_EQ(ReadSkinWord<TskFramesPlacement>(ini, L"s", L"fp2"), fpVertical);
    EXPECT_EQ(ReadSkinWord<TskFramesPlacement>(ini, L"s", L"missing"), fpHorizontal);
    EXPECT_EQ(ReadSkinWord<TskRegulatorKind>(ini, L"s", L"rk"), rkVertical);
    EXPECT_EQ(ReadSkinWord<TskRegulatorKind>(ini, L"s", L"rk2"), rkVertical);
    EXPECT_EQ(ReadSkinWord<TskRegulatorKind>(ini, L"s", L"rk3"), rkHorizontal);
    EXPECT_EQ(ReadSkinWord<TskRegulatorKind>(ini, L"s", L"missing"), rkRound);
    EXPECT_EQ(ReadSkinWord<TskGaugeKind>(ini, L"s", L"gk"), gkVertical);
    EXPECT_EQ(ReadSkinWord<TStdCommand>(ini, L"s", L"cmd"), cmRollUp);
    EXPECT_EQ(ReadSkinWord<TStdCommand>(ini, L"s", L"cmd2"), cmMinimizeToTray);
    EXPECT_EQ(ReadSkinWord<TStdCommand>(ini, L"s", L"cmd3"), cmMinimizeToTray);
    EXPECT_EQ(ReadSkinWord<TStdCommand>(ini, L"s", L"missing"), cmDefault);

    TMemIniFile out{String()};
    WriteStretchType(out, L"s", L"a", stHorz);
    WriteMorphKind(out, L"s", L"b", mkLeftGradient);
    EXPECT_EQ(out.ReadString(L"s", L"a", L""), L"sthorz");
    EXPECT_EQ(out.ReadString(L"s", L"b", L""), L"mkleftgradient");
}

}  // namespace
