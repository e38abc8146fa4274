#pragma once
// Element descriptions are read from tables, not by hand: each class lists the keys it adds (name,
// member, default) and one reader and one writer walk every table along the class chain. The kind of
// a key follows from the type of its member, so a table cannot read a rectangle as a number.
#include "rtl/CustomIniFile.h"
#include "rtl/StringList.h"
#include "rtl/Types.h"
#include "skin/files/SkinValues.h"
#include "skin/files/SkinWords.h"

#include <initializer_list>
#include <span>
#include <variant>
#include <vector>

template <class C>
using TSkinMember = std::variant<int C::*, bool C::*, TRect C::*, TPoint C::*, String C::*, TFontStyles C::*,
                                 TAlignment C::*, TskStretchType C::*, TskMorphKind C::*, TskInActiveEffect C::*,
                                 TskFramesPlacement C::*, TskRegulatorKind C::*, TskGaugeKind C::*,
                                 TStdCommand C::*, TStringList C::*>;

// Defaults: IntDefault for integers, TextDefault for strings; the word kinds and the alignment have
// their own absent word, and the other kinds read as empty, zero or false.
template <class C>
struct TSkinKey {
    const wchar_t* Name;
    TSkinMember<C> Member;
    int IntDefault = 0;
    const wchar_t* TextDefault = L"";
};

template <class C>
using TSkinKeys = std::vector<TSkinKey<C>>;

// A class's table from pieces: its own keys and the shared groups, in reading order.
template <class C>
TSkinKeys<C> JoinKeys(std::initializer_list<TSkinKeys<C>> parts)
{
    TSkinKeys<C> keys;
    for (const TSkinKeys<C>& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

namespace skin_keys {

inline void Read(const TCustomIniFile& ini, const String& section, const String& name, int& field, int intDefault, const wchar_t*)
{
    field = ini.ReadInteger(section, name, intDefault);
}
inline void Read(const TCustomIniFile& ini, const String& section, const String& name, bool& field, int, const wchar_t*)
{
    field = ReadBoolean(ini, section, name);
}
inline void Read(const TCustomIniFile& ini, const String& section, const String& name, TRect& field, int, const wchar_t*)
{
    ReadRect(ini, section, name, field);
}
inline void Read(const TCustomIniFile& ini, const String& section, const String& name, TPoint& field, int, const wchar_t*)
{
    ReadPoint(ini, section, name, field);
}
inline void Read(const TCustomIniFile& ini, const String& section, const String& name, String& field, int, const wchar_t* textDefault)
{
    field = ini.ReadString(section, name, textDefault);
}
inline void Read(const TCustomIniFile& ini, const String& section, const String& name, TFontStyles& field, int, const wchar_t*)
{
    field = ReadFontStyles(ini, section, name);
}
inline void Read(const TCustomIniFile& ini, const String& section, const String& name, TAlignment& field, int, const wchar_t*)
{
    field = ReadAlignment(ini, section, name);
}
inline void Read(const TCustomIniFile& ini, const String& section, const String& name, TStringList& field, int, const wchar_t*)
{
    ReadStrings(ini, section, name, field);  // appended, as line lists are
}
template <typename E>
    requires std::is_enum_v<E>
void Read(const TCustomIniFile& ini, const String& section, const String& name, E& field, int, const wchar_t*)
{
    field = ReadSkinWord<E>(ini, section, name);
}

inline void Write(TCustomIniFile& ini, const String& section, const String& name, int value) { ini.WriteInteger(section, name, value); }
inline void Write(TCustomIniFile& ini, const String& section, const String& name, bool value) { WriteBoolean(ini, section, name, value); }
inline void Write(TCustomIniFile& ini, const String& section, const String& name, const TRect& value) { WriteRect(ini, section, name, value); }
inline void Write(TCustomIniFile& ini, const String& section, const String& name, const TPoint& value) { WritePoint(ini, section, name, value); }
inline void Write(TCustomIniFile& ini, const String& section, const String& name, const String& value) { ini.WriteString(section, name, value); }
inline void Write(TCustomIniFile& ini, const String& section, const String& name, TFontStyles value) { WriteFontStyles(ini, section, name, value); }
inline void Write(TCustomIniFile& ini, const String& section, const String& name, TAlignment value) { WriteAlignment(ini, section, name, value); }
inline void Write(TCustomIniFile& ini, const String& section, const String& name, const TStringList& value) { WriteStrings(ini, section, name, value); }
template <typename E>
    requires std::is_enum_v<E>
void Write(TCustomIniFile& ini, const String& section, const String& name, E value)
{
    WriteSkinWord(ini, section, name, value);
}

}  // namespace skin_keys

template <class C>
void ReadSkinKeys(const TCustomIniFile& ini, const String& section, C& target, std::span<const TSkinKey<C>> keys)
{
    for (const TSkinKey<C>& key : keys)
        std::visit([&](auto member) { skin_keys::Read(ini, section, key.Name, target.*member, key.IntDefault, key.TextDefault); },
                   key.Member);
}

template <class C>
void WriteSkinKeys(TCustomIniFile& ini, const String& section, const C& source, std::span<const TSkinKey<C>> keys)
{
    for (const TSkinKey<C>& key : keys)
        std::visit([&](auto member) { skin_keys::Write(ini, section, key.Name, source.*member); }, key.Member);
}

// One level of a description class chain: the parent's keys, then Self's own (Self::OwnKeys), then
// Self's reading rules (Self::AfterReading; a class without rules of its own inherits its parent's,
// which are written to give the same result when run twice).
template <class Self, class Parent>
class TskKeyedDescription : public Parent {
public:
    using Parent::Parent;

    void LoadFromIni(const TCustomIniFile& ini) override
    {
        Parent::LoadFromIni(ini);
        Self& self = static_cast<Self&>(*this);
        ReadSkinKeys<Self>(ini, this->IDName, self, Self::OwnKeys());
        self.AfterReading();
    }

    void SaveToIni(TCustomIniFile& ini) const override
    {
        Parent::SaveToIni(ini);
        WriteSkinKeys<Self>(ini, this->IDName, static_cast<const Self&>(*this), Self::OwnKeys());
    }
};

// The key groups that several classes share, as members and as keys.
struct TskSkinFontKeys {
    String fontname = L"Arial";
    int fontheight = 14;
    TFontStyles fontstyle;
    int fontcolor = 0;
};

struct TskSkinAnimationKeys {
    TRect animateskinrect;
    int framecount = 0;
    int animateinterval = 25;
};

struct TskSkinGlowKeys {
    int glowlayerpictureindex = -1;
    int glowlayermaskpictureindex = -1;
    int glowlayeroffsetleft = 0;
    int glowlayeroffsettop = 0;
    int glowlayeroffsetright = 0;
    int glowlayeroffsetbottom = 0;
    int glowlayershowoffsetx = 0;
    int glowlayershowoffsety = 0;
    int glowlayeralphablendvalue = 255;
};

struct TskSkinButtonRectKeys {
    TRect upbuttonrect, activeupbuttonrect, downupbuttonrect;
    TRect downbuttonrect, activedownbuttonrect, downdownbuttonrect;
};

template <class C>
TSkinKeys<C> FontGroup()
{
    return {{L"fontname", &C::fontname, 0, L"Arial"}, {L"fontheight", &C::fontheight, 14},
            {L"fontstyle", &C::fontstyle}, {L"fontcolor", &C::fontcolor}};
}

template <class C>
TSkinKeys<C> AnimationGroup()
{
    return {{L"animateskinrect", &C::animateskinrect}, {L"framecount", &C::framecount},
            {L"animateinterval", &C::animateinterval, 25}};
}

template <class C>
TSkinKeys<C> GlowGroup()
{
    return {{L"glowlayerpictureindex", &C::glowlayerpictureindex, -1},
            {L"glowlayermaskpictureindex", &C::glowlayermaskpictureindex, -1},
            {L"glowlayeroffsetleft", &C::glowlayeroffsetleft}, {L"glowlayeroffsettop", &C::glowlayeroffsettop},
            {L"glowlayeroffsetright", &C::glowlayeroffsetright}, {L"glowlayeroffsetbottom", &C::glowlayeroffsetbottom},
            {L"glowlayershowoffsetx", &C::glowlayershowoffsetx}, {L"glowlayershowoffsety", &C::glowlayershowoffsety},
            {L"glowlayeralphablendvalue", &C::glowlayeralphablendvalue, 255}};
}

template <class C>
TSkinKeys<C> ButtonRectGroup()
{
    return {{L"upbuttonrect", &C::upbuttonrect}, {L"activeupbuttonrect", &C::activeupbuttonrect},
            {L"downupbuttonrect", &C::downupbuttonrect}, {L"downbuttonrect", &C::downbuttonrect},
            {L"activedownbuttonrect", &C::activedownbuttonrect}, {L"downdownbuttonrect", &C::downdownbuttonrect}};
}
