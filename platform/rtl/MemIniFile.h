#pragma once
// An INI file held in memory as its lines. Reads and writes touch only the memory; UpdateFile writes
// the file back in the encoding it was read in. Lines that are not keys (comments, blank lines, text
// before the first section) are kept where they were, and keys keep their spelling until written.
// Where a section or a key appears twice, the first one counts.
#include "rtl/CustomIniFile.h"
#include "rtl/TextFile.h"

#include <memory>
#include <vector>

class TMemIniFile : public TCustomIniFile {
public:
    // Reads the file when it exists (a missing file is an empty INI); an empty name gives an INI
    // with no file behind it.
    explicit TMemIniFile(const String& fileName);
    // The same, but a file that exists and cannot be read (another program holds it open without
    // sharing) gives an empty INI under that name, with `unread` set, instead of raising.
    static std::unique_ptr<TMemIniFile> OpenReadable(const String& fileName, bool& unread);

    String ReadString(const String& section, const String& ident, const String& defaultValue) const override;
    void WriteString(const String& section, const String& ident, const String& value) override;
    void ReadSection(const String& section, TStrings& strings) const override;
    void ReadSections(TStrings& strings) const override;
    void ReadSectionValues(const String& section, TStrings& strings) const override;
    // Every section of that name goes, so no duplicate comes to light.
    void EraseSection(const String& section) override;
    void DeleteKey(const String& section, const String& ident) override;
    bool SectionExists(const String& section) const override;
    bool ValueExists(const String& section, const String& ident) const override;
    void UpdateFile() override;

    void Clear();
    // The content as lines, and replacing it from lines.
    void GetStrings(TStrings& strings) const;
    void SetStrings(const TStrings& strings);
    // Another file name, optionally read afresh from that file.
    void Rename(const String& fileName, bool reload);
    TTextEncoding Encoding() const { return m_encoding; }

private:
    struct TLine {
        String Text;   // as read, or as last written
        bool IsKey = false;
        String Name;
        String Value;
    };
    struct TSection {
        String Name;
        String Header;
        std::vector<TLine> Lines;
    };

    void Load();
    void SetLines(const std::vector<String>& lines);
    const TSection* FindSection(const String& name) const;
    TSection* FindSection(const String& name);
    static const TLine* FindKey(const TSection& section, const String& ident);
    // The section's keys in file order, each name once (its first line).
    std::vector<const TLine*> FirstKeys(const String& section) const;

    std::vector<TLine> m_leading;  // lines before the first section
    std::vector<TSection> m_sections;
    TTextEncoding m_encoding = TTextEncoding::Ansi;
};
