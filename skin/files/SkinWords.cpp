#include "skin/files/SkinWords.h"

#include "rtl/CustomIniFile.h"

namespace {

constexpr const wchar_t* kStretchTypes[] = {L"stfull", L"sthorz", L"stvert"};
constexpr const wchar_t* kMorphKinds[] = {L"mkdefault", L"mkgradient", L"mkleftgradient", L"mkrightgradient",
                                          L"mkleftslide", L"mkrightslide", L"mkpush"};
constexpr const wchar_t* kInActiveEffects[] = {L"iebrightness", L"iedarkness", L"iegrayscale",
                                               L"ienoise", L"iesplitblur", L"ieinvert"};
constexpr const wchar_t* kFramesPlacements[] = {L"fphorizontal", L"fpvertical"};
constexpr const wchar_t* kRegulatorKinds[] = {L"rkround", L"rkhorizontal", L"rkvertical"};
constexpr const wchar_t* kGaugeKinds[] = {L"gkhorizontal", L"gkvertical"};
constexpr const wchar_t* kCommands[] = {L"cmclose", L"cmmaximize", L"cmminimize", L"cmsysmenu",
                                        L"cmdefault", L"cmrollup", L"cmminimizetotray"};

}  // namespace

template <>
const TSkinWordKind& SkinWordKindOf<TskStretchType>()
{
    static const TSkinWordKind kind{kStretchTypes, stHorz, stFull};
    return kind;
}

template <>
const TSkinWordKind& SkinWordKindOf<TskMorphKind>()
{
    static const TSkinWordKind kind{kMorphKinds, mkDefault, mkDefault};
    return kind;
}

template <>
const TSkinWordKind& SkinWordKindOf<TskInActiveEffect>()
{
    static const TSkinWordKind kind{kInActiveEffects, ieGrayScale, ieBrightness};
    return kind;
}

template <>
const TSkinWordKind& SkinWordKindOf<TskFramesPlacement>()
{
    static const TSkinWordKind kind{kFramesPlacements, fpVertical, fpHorizontal};
    return kind;
}

template <>
const TSkinWordKind& SkinWordKindOf<TskRegulatorKind>()
{
    static const TSkinWordKind kind{kRegulatorKinds, rkVertical, rkRound};
    return kind;
}

template <>
const TSkinWordKind& SkinWordKindOf<TskGaugeKind>()
{
    static const TSkinWordKind kind{kGaugeKinds, gkVertical, gkHorizontal};
    return kind;
}

template <>
const TSkinWordKind& SkinWordKindOf<TStdCommand>()
{
    static const TSkinWordKind kind{kCommands, cmMinimizeToTray, cmDefault};
    return kind;
}

std::uint8_t ReadSkinWordValue(const TCustomIniFile& ini, const String& section, const String& ident,
                               const TSkinWordKind& kind)
{
    const String text = ini.ReadString(section, ident, kind.Words[kind.Absent]);
    for (std::size_t value = 0; value < kind.Words.size(); ++value)
        if (text == kind.Words[value])
            return static_cast<std::uint8_t>(value);
    return kind.Other;
}

void WriteSkinWordValue(TCustomIniFile& ini, const String& section, const String& ident, const TSkinWordKind& kind,
                        std::uint8_t value)
{
    ini.WriteString(section, ident, value < kind.Words.size() ? kind.Words[value] : kind.Words[kind.Other]);
}

TskStretchType ReadStretchType(const TCustomIniFile& ini, const String& section, const String& ident)
{
    return ReadSkinWord<TskStretchType>(ini, section, ident);
}

TskMorphKind ReadMorphKind(const TCustomIniFile& ini, const String& section, const String& ident)
{
    return ReadSkinWord<TskMorphKind>(ini, section, ident);
}

TskInActiveEffect ReadInActiveEffect(const TCustomIniFile& ini, const String& section, const String& ident)
{
    return ReadSkinWord<TskInActiveEffect>(ini, section, ident);
}

void WriteStretchType(TCustomIniFile& ini, const String& section, const String& ident, TskStretchType value)
{
    WriteSkinWord(ini, section, ident, value);
}

void WriteMorphKind(TCustomIniFile& ini, const String& section, const String& ident, TskMorphKind value)
{
    WriteSkinWord(ini, section, ident, value);
}
