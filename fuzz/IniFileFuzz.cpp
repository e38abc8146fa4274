// Settings, language and skin texts come from files anyone can edit: reading them must neither
// crash nor hang, and what we write back must read the same again.
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "rtl/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckSameContent(const TMemIniFile& a, const TMemIniFile& b)
{
    TStringList sectionsA, sectionsB, valuesA, valuesB;
    a.ReadSections(sectionsA);
    b.ReadSections(sectionsB);
    Check(sectionsA.Text() == sectionsB.Text());
    for (int i = 0; i < sectionsA.Count(); ++i) {
        a.ReadSectionValues(sectionsA.Get(i), valuesA);
        b.ReadSectionValues(sectionsA.Get(i), valuesB);
        Check(valuesA.Text() == valuesB.Text());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TDecodedText decoded = DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));

    TTextEncoding encoding = decoded.Encoding;
    Check(DecodeText(EncodeText(decoded.Text, encoding)).Text == decoded.Text);

    TStringList lines;
    lines.SetText(decoded.Text);
    TMemIniFile ini(L"");
    ini.SetStrings(lines);

    TStringList sections, keys;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count() && i < 8; ++i) {
        const String section = sections.Get(i);
        Check(ini.SectionExists(section));
        ini.ReadSection(section, keys);
        for (int k = 0; k < keys.Count() && k < 32; ++k) {
            const String key = keys.Get(k);
            Check(ini.ValueExists(section, key));
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, 0);
            Check(ini.ReadString(section, key, L"\x1") != L"\x1");
        }
    }

    const String target = sections.Count() ? sections.Get(0) : String(L"fuzz");
    ini.WriteString(target, L"Written", L"value");
    Check(ini.ReadString(target, L"written", String()) == L"value");
    ini.WriteInteger(L"New section", L"Count", -7);
    Check(ini.ReadInteger(L"new SECTION", L"count", 0) == -7);
    if (keys.Count())
        ini.DeleteKey(sections.Get(sections.Count() - 1), keys.Get(0));
    if (sections.Count() > 1)
        ini.EraseSection(sections.Get(1));

    TStringList written;
    ini.GetStrings(written);
    TMemIniFile reread(L"");
    reread.SetStrings(written);
    CheckSameContent(ini, reread);
    return 0;
}
