#pragma once
// The common face of INI files: sections of name=value keys, looked up without regard to case.
// Integers are decimal (or "$"/"0x" hexadecimal) text, Booleans "1" and "0", floating-point numbers
// in FormatSettings' form; a value that does not convert reads as the default.
#include "rtl/Object.h"
#include "rtl/String.h"

#include <utility>

class TStrings;

class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(String fileName) : m_fileName(std::move(fileName)) {}

    const String& FileName() const { return m_fileName; }

    virtual String ReadString(const String& section, const String& ident, const String& defaultValue) const = 0;
    virtual void WriteString(const String& section, const String& ident, const String& value) = 0;
    virtual int ReadInteger(const String& section, const String& ident, int defaultValue) const;
    virtual void WriteInteger(const String& section, const String& ident, int value);
    // Any integer other than 0 is true.
    virtual bool ReadBool(const String& section, const String& ident, bool defaultValue) const;
    virtual void WriteBool(const String& section, const String& ident, bool value);
    virtual double ReadFloat(const String& section, const String& ident, double defaultValue) const;
    virtual void WriteFloat(const String& section, const String& ident, double value);

    // Each fills `strings` afresh: the key names of a section, the section names, or the section's
    // name=value lines.
    virtual void ReadSection(const String& section, TStrings& strings) const = 0;
    virtual void ReadSections(TStrings& strings) const = 0;
    virtual void ReadSectionValues(const String& section, TStrings& strings) const = 0;
    virtual void EraseSection(const String& section) = 0;
    virtual void DeleteKey(const String& section, const String& ident) = 0;
    virtual bool SectionExists(const String& section) const = 0;
    virtual bool ValueExists(const String& section, const String& ident) const = 0;
    // Writes the content to the file.
    virtual void UpdateFile() = 0;

protected:
    void SetFileName(String fileName) { m_fileName = std::move(fileName); }

private:
    String m_fileName;
};
