#pragma once
// The word-valued skin keys: each kind is a short list of words, matched in exact case, with the
// value that any other word gives and the word that an absent key reads as. One table per kind keeps
// reading and writing in step.
#include "rtl/String.h"

#include <cstdint>
#include <span>

class TCustomIniFile;

enum TskStretchType : std::uint8_t { stFull, stHorz, stVert };
enum TskMorphKind : std::uint8_t { mkDefault, mkGradient, mkLeftGradient, mkRightGradient, mkLeftSlide, mkRightSlide, mkPush };
enum TskInActiveEffect : std::uint8_t { ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert };
enum TskFramesPlacement : std::uint8_t { fpHorizontal, fpVertical };
enum TskRegulatorKind : std::uint8_t { rkRound, rkHorizontal, rkVertical };
enum TskGaugeKind : std::uint8_t { gkHorizontal, gkVertical };
enum TStdCommand : std::uint8_t { cmClose, cmMaximize, cmMinimize, cmSysMenu, cmDefault, cmRollUp, cmMinimizeToTray };

// The words of a kind, indexed by value; the value of an unknown word; the value of an absent key.
struct TSkinWordKind {
    std::span<const wchar_t* const> Words;
    std::uint8_t Other;
    std::uint8_t Absent;
};

template <typename E>
const TSkinWordKind& SkinWordKindOf();
template <> const TSkinWordKind& SkinWordKindOf<TskStretchType>();
template <> const TSkinWordKind& SkinWordKindOf<TskMorphKind>();
template <> const TSkinWordKind& SkinWordKindOf<TskInActiveEffect>();
template <> const TSkinWordKind& SkinWordKindOf<TskFramesPlacement>();
template <> const TSkinWordKind& SkinWordKindOf<TskRegulatorKind>();
template <> const TSkinWordKind& SkinWordKindOf<TskGaugeKind>();
template <> const TSkinWordKind& SkinWordKindOf<TStdCommand>();

std::uint8_t ReadSkinWordValue(const TCustomIniFile& ini, const String& section, const String& ident,
                               const TSkinWordKind& kind);
void WriteSkinWordValue(TCustomIniFile& ini, const String& section, const String& ident, const TSkinWordKind& kind,
                        std::uint8_t value);

template <typename E>
E ReadSkinWord(const TCustomIniFile& ini, const String& section, const String& ident)
{
    return static_cast<E>(ReadSkinWordValue(ini, section, ident, SkinWordKindOf<E>()));
}

template <typename E>
void WriteSkinWord(TCustomIniFile& ini, const String& section, const String& ident, E value)
{
    WriteSkinWordValue(ini, section, ident, SkinWordKindOf<E>(), static_cast<std::uint8_t>(value));
}

TskStretchType ReadStretchType(const TCustomIniFile& ini, const String& section, const String& ident);
TskMorphKind ReadMorphKind(const TCustomIniFile& ini, const String& section, const String& ident);
TskInActiveEffect ReadInActiveEffect(const TCustomIniFile& ini, const String& section, const String& ident);
void WriteStretchType(TCustomIniFile& ini, const String& section, const String& ident, TskStretchType value);
void WriteMorphKind(TCustomIniFile& ini, const String& section, const String& ident, TskMorphKind value);
