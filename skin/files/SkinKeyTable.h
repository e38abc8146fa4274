#pragma once
// Element descriptions are read from tables, not by hand: each class lists the keys it adds (name,
// member, default) and one reader and one writer walk every table along the class chain. The kind of
// a key follows from the type of its member, so a table cannot read a rectangle as a number.
#include "rtl/CustomIniFile.h"
#include "rtl/StringList.h"
#include "rtl/Types.h"
#include "skin/files/SkinValues.h"
#include "skin/files/SkinWords.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The kinds of field a key fills. Each kind has one reader and one writer for every class
// (SkinKeyTable.cpp); a class's table only says which field of the object each key fills. Tables are
// many and long, so an entry must cost the compiler no more than choosing among plain constructors.
enum class TSkinKeyKind : std::uint8_t {
    Integer, Boolean, Rect, Point, Text, FontStyles, Alignment, StretchType, MorphKind, InActiveEffect,
    FramesPlacement, RegulatorKind, GaugeKind, Command, Lines
};

// Reads the key into the field of that kind: an integer falls back to intDefault, a text to
// textDefault, a word kind or the alignment to its own absent word, the others to empty, zero or false;
// lines are appended, as line lists are.
void ReadSkinKeyField(const TCustomIniFile& ini, const String& section, const String& name, TSkinKeyKind kind,
                      void* field, int intDefault, const wchar_t* textDefault);
void WriteSkinKeyField(TCustomIniFile& ini, const String& section, const String& name, TSkinKeyKind kind,
                       const void* field);

// One key of class C: its name, the member it fills (whose type gives the kind) and its defaults,
// IntDefault for integers, TextDefault for strings.
template <class C>
class TSkinKey {
public:
    TSkinKey(const wchar_t* name, int C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Integer, intDefault, textDefault) { m_member.Integer = member; }
    TSkinKey(const wchar_t* name, bool C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Boolean, intDefault, textDefault) { m_member.Boolean = member; }
    TSkinKey(const wchar_t* name, TRect C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Rect, intDefault, textDefault) { m_member.Rect = member; }
    TSkinKey(const wchar_t* name, TPoint C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Point, intDefault, textDefault) { m_member.Point = member; }
    TSkinKey(const wchar_t* name, String C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Text, intDefault, textDefault) { m_member.Text = member; }
    TSkinKey(const wchar_t* name, TFontStyles C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::FontStyles, intDefault, textDefault) { m_member.FontStyles = member; }
    TSkinKey(const wchar_t* name, TAlignment C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Alignment, intDefault, textDefault) { m_member.Alignment = member; }
    TSkinKey(const wchar_t* name, TskStretchType C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::StretchType, intDefault, textDefault) { m_member.StretchType = member; }
    TSkinKey(const wchar_t* name, TskMorphKind C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::MorphKind, intDefault, textDefault) { m_member.MorphKind = member; }
    TSkinKey(const wchar_t* name, TskInActiveEffect C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::InActiveEffect, intDefault, textDefault) { m_member.InActiveEffect = member; }
    TSkinKey(const wchar_t* name, TskFramesPlacement C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::FramesPlacement, intDefault, textDefault) { m_member.FramesPlacement = member; }
    TSkinKey(const wchar_t* name, TskRegulatorKind C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::RegulatorKind, intDefault, textDefault) { m_member.RegulatorKind = member; }
    TSkinKey(const wchar_t* name, TskGaugeKind C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::GaugeKind, intDefault, textDefault) { m_member.GaugeKind = member; }
    TSkinKey(const wchar_t* name, TStdCommand C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Command, intDefault, textDefault) { m_member.Command = member; }
    TSkinKey(const wchar_t* name, TStringList C::*member, int intDefault = 0, const wchar_t* textDefault = L"")
        : TSkinKey(name, TSkinKeyKind::Lines, intDefault, textDefault) { m_member.Lines = member; }

    const wchar_t* Name;
    TSkinKeyKind Kind;
    int IntDefault;
    const wchar_t* TextDefault;

    // The address of the field this key fills in object, typed by Kind.
    void* FieldOf(C& object) const
    {
        switch (Kind) {
        case TSkinKeyKind::Integer: return &(object.*m_member.Integer);
        case TSkinKeyKind::Boolean: return &(object.*m_member.Boolean);
        case TSkinKeyKind::Rect: return &(object.*m_member.Rect);
        case TSkinKeyKind::Point: return &(object.*m_member.Point);
        case TSkinKeyKind::Text: return &(object.*m_member.Text);
        case TSkinKeyKind::FontStyles: return &(object.*m_member.FontStyles);
        case TSkinKeyKind::Alignment: return &(object.*m_member.Alignment);
        case TSkinKeyKind::StretchType: return &(object.*m_member.StretchType);
        case TSkinKeyKind::MorphKind: return &(object.*m_member.MorphKind);
        case TSkinKeyKind::InActiveEffect: return &(object.*m_member.InActiveEffect);
        case TSkinKeyKind::FramesPlacement: return &(object.*m_member.FramesPlacement);
        case TSkinKeyKind::RegulatorKind: return &(object.*m_member.RegulatorKind);
        case TSkinKeyKind::GaugeKind: return &(object.*m_member.GaugeKind);
        case TSkinKeyKind::Command: return &(object.*m_member.Command);
        case TSkinKeyKind::Lines: return &(object.*m_member.Lines);
        }
        return nullptr;
    }
    // Only the address is taken here; the writer reads through it.
    const void* FieldOf(const C& object) const { return FieldOf(const_cast<C&>(object)); }

private:
    TSkinKey(const wchar_t* name, TSkinKeyKind kind, int intDefault, const wchar_t* textDefault)
        : Name(name), Kind(kind), IntDefault(intDefault), TextDefault(textDefault)
    {
    }

    // The member of the kind Kind; the others are never read.
    union {
        int C::*Integer;
        bool C::*Boolean;
        TRect C::*Rect;
        TPoint C::*Point;
        String C::*Text;
        TFontStyles C::*FontStyles;
        TAlignment C::*Alignment;
        TskStretchType C::*StretchType;
        TskMorphKind C::*MorphKind;
        TskInActiveEffect C::*InActiveEffect;
        TskFramesPlacement C::*FramesPlacement;
        TskRegulatorKind C::*RegulatorKind;
        TskGaugeKind C::*GaugeKind;
        TStdCommand C::*Command;
        TStringList C::*Lines;
    } m_member;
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

template <class C>
void ReadSkinKeys(const TCustomIniFile& ini, const String& section, C& target, std::span<const TSkinKey<C>> keys)
{
    for (const TSkinKey<C>& key : keys)
        ReadSkinKeyField(ini, section, key.Name, key.Kind, key.FieldOf(target), key.IntDefault, key.TextDefault);
}

template <class C>
void WriteSkinKeys(TCustomIniFile& ini, const String& section, const C& source, std::span<const TSkinKey<C>> keys)
{
    for (const TSkinKey<C>& key : keys)
        WriteSkinKeyField(ini, section, key.Name, key.Kind, key.FieldOf(source));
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
