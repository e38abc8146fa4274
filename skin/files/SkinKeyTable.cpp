#include "skin/files/SkinKeyTable.h"

namespace {

template <typename E>
E& As(void* field)
{
    return *static_cast<E*>(field);
}

template <typename E>
const E& As(const void* field)
{
    return *static_cast<const E*>(field);
}

}  // namespace

void ReadSkinKeyField(const TCustomIniFile& ini, const String& section, const String& name, TSkinKeyKind kind,
                      void* field, int intDefault, const wchar_t* textDefault)
{
    switch (kind) {
    case TSkinKeyKind::Integer: As<int>(field) = ini.ReadInteger(section, name, intDefault); break;
    case TSkinKeyKind::Boolean: As<bool>(field) = ReadBoolean(ini, section, name); break;
    case TSkinKeyKind::Rect: ReadRect(ini, section, name, As<TRect>(field)); break;
    case TSkinKeyKind::Point: ReadPoint(ini, section, name, As<TPoint>(field)); break;
    case TSkinKeyKind::Text: As<String>(field) = ini.ReadString(section, name, textDefault); break;
    case TSkinKeyKind::FontStyles: As<TFontStyles>(field) = ReadFontStyles(ini, section, name); break;
    case TSkinKeyKind::Alignment: As<TAlignment>(field) = ReadAlignment(ini, section, name); break;
    case TSkinKeyKind::StretchType: As<TskStretchType>(field) = ReadSkinWord<TskStretchType>(ini, section, name); break;
    case TSkinKeyKind::MorphKind: As<TskMorphKind>(field) = ReadSkinWord<TskMorphKind>(ini, section, name); break;
    case TSkinKeyKind::InActiveEffect:
        As<TskInActiveEffect>(field) = ReadSkinWord<TskInActiveEffect>(ini, section, name);
        break;
    case TSkinKeyKind::FramesPlacement:
        As<TskFramesPlacement>(field) = ReadSkinWord<TskFramesPlacement>(ini, section, name);
        break;
    case TSkinKeyKind::RegulatorKind:
        As<TskRegulatorKind>(field) = ReadSkinWord<TskRegulatorKind>(ini, section, name);
        break;
    case TSkinKeyKind::GaugeKind: As<TskGaugeKind>(field) = ReadSkinWord<TskGaugeKind>(ini, section, name); break;
    case TSkinKeyKind::Command: As<TStdCommand>(field) = ReadSkinWord<TStdCommand>(ini, section, name); break;
    case TSkinKeyKind::Lines: ReadStrings(ini, section, name, As<TStringList>(field)); break;  // appended
    }
}

void WriteSkinKeyField(TCustomIniFile& ini, const String& section, const String& name, TSkinKeyKind kind,
                       const void* field)
{
    switch (kind) {
    case TSkinKeyKind::Integer: ini.WriteInteger(section, name, As<int>(field)); break;
    case TSkinKeyKind::Boolean: WriteBoolean(ini, section, name, As<bool>(field)); break;
    case TSkinKeyKind::Rect: WriteRect(ini, section, name, As<TRect>(field)); break;
    case TSkinKeyKind::Point: WritePoint(ini, section, name, As<TPoint>(field)); break;
    case TSkinKeyKind::Text: ini.WriteString(section, name, As<String>(field)); break;
    case TSkinKeyKind::FontStyles: WriteFontStyles(ini, section, name, As<TFontStyles>(field)); break;
    case TSkinKeyKind::Alignment: WriteAlignment(ini, section, name, As<TAlignment>(field)); break;
    case TSkinKeyKind::StretchType: WriteSkinWord(ini, section, name, As<TskStretchType>(field)); break;
    case TSkinKeyKind::MorphKind: WriteSkinWord(ini, section, name, As<TskMorphKind>(field)); break;
    case TSkinKeyKind::InActiveEffect: WriteSkinWord(ini, section, name, As<TskInActiveEffect>(field)); break;
    case TSkinKeyKind::FramesPlacement: WriteSkinWord(ini, section, name, As<TskFramesPlacement>(field)); break;
    case TSkinKeyKind::RegulatorKind: WriteSkinWord(ini, section, name, As<TskRegulatorKind>(field)); break;
    case TSkinKeyKind::GaugeKind: WriteSkinWord(ini, section, name, As<TskGaugeKind>(field)); break;
    case TSkinKeyKind::Command: WriteSkinWord(ini, section, name, As<TStdCommand>(field)); break;
    case TSkinKeyKind::Lines: WriteStrings(ini, section, name, As<TStringList>(field)); break;
    }
}
