#include "rtl/Strings.h"

#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"
#include "rtl/Format.h"
#include "rtl/StringRoutines.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace {

bool NeedsQuotes(const String& item, wchar_t delimiter, wchar_t quoteChar)
{
    if (item.empty())
        return true;
    for (const wchar_t c : item)
        if (static_cast<std::uint32_t>(c) <= L' ' || c == delimiter || c == quoteChar)
            return true;
    return false;
}

String Quoted(const String& item, wchar_t quoteChar)
{
    String result(1, quoteChar);
    for (const wchar_t c : item) {
        result += c;
        if (c == quoteChar)
            result += c;
    }
    return result + quoteChar;
}

bool IsBlank(wchar_t c) { return c != 0 && static_cast<std::uint32_t>(c) <= L' '; }

// BeginUpdate ... EndUpdate around a change that may raise. A change handler that raises while
// another exception unwinds is not allowed to end the program.
class TUpdateScope {
public:
    explicit TUpdateScope(TStrings& strings) : m_strings(strings), m_uncaught(std::uncaught_exceptions())
    {
        strings.BeginUpdate();
    }
    ~TUpdateScope() noexcept(false)
    {
        if (std::uncaught_exceptions() == m_uncaught) {
            m_strings.EndUpdate();
            return;
        }
        try {
            m_strings.EndUpdate();
        } catch (...) {
        }
    }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TStrings& m_strings;
    int m_uncaught;
};

}  // namespace

void TStrings::Put(int index, const String& text)
{
    TObject* object = GetObjectAt(index);
    Delete(index);
    InsertObject(index, text, object);
}

TObject* TStrings::GetObjectAt(int) const { return nullptr; }
void TStrings::PutObjectAt(int, TObject*) {}

int TStrings::Add(const String& text)
{
    const int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const String& text, TObject* object)
{
    const int index = Add(text);
    PutObjectAt(index, object);
    return index;
}

void TStrings::InsertObject(int index, const String& text, TObject* object)
{
    Insert(index, text);
    PutObjectAt(index, object);
}

void TStrings::AddStrings(const TStrings& strings)
{
    TUpdateScope update(*this);
    for (int i = 0; i < strings.Count(); ++i)
        AddObject(strings.Get(i), strings.GetObjectAt(i));
}

void TStrings::Exchange(int index1, int index2)
{
    TUpdateScope update(*this);
    const String text = Get(index1);
    TObject* object = GetObjectAt(index1);
    Put(index1, Get(index2));
    PutObjectAt(index1, GetObjectAt(index2));
    Put(index2, text);
    PutObjectAt(index2, object);
}

void TStrings::Move(int currentIndex, int newIndex)
{
    if (currentIndex == newIndex)
        return;
    TUpdateScope update(*this);
    const String text = Get(currentIndex);
    TObject* object = GetObjectAt(currentIndex);
    Delete(currentIndex);
    InsertObject(newIndex, text, object);
}

int TStrings::IndexOf(const String& text) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), text) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfName(const String& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const String line = Get(i);
        const std::size_t at = line.find(m_nameValueSeparator);
        if (at != String::npos && CompareStrings(line.substr(0, at), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetObjectAt(i) == object)
            return i;
    return -1;
}

String TStrings::Text() const
{
    String text;
    for (int i = 0; i < Count(); ++i)
        text += Get(i) + L"\r\n";
    return text;
}

void TStrings::SetText(const String& text)
{
    TUpdateScope update(*this);
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
        Add(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] == L'\r')
            ++start;
        if (start < text.size() && text[start] == L'\n')
            ++start;
    }
}

String TStrings::JoinDelimited(wchar_t delimiter, wchar_t quoteChar) const
{
    if (Count() == 1 && Get(0).empty())
        return String(2, quoteChar);
    String text;
    for (int i = 0; i < Count(); ++i) {
        if (i)
            text += delimiter;
        const String item = Get(i);
        text += NeedsQuotes(item, delimiter, quoteChar) ? Quoted(item, quoteChar) : item;
    }
    return text;
}

void TStrings::SplitDelimited(const String& text, wchar_t delimiter, wchar_t quoteChar)
{
    TUpdateScope update(*this);
    Clear();
    // A NUL ends the text, as it would end a C string.
    const std::size_t size = std::min(text.find(L'\0'), text.size());
    std::size_t i = 0;
    while (i < size && IsBlank(text[i]))
        ++i;
    while (i < size) {
        String item;
        if (text[i] == quoteChar) {
            // Quoted: a doubled quote stands for one; an unclosed quote runs to the end.
            for (++i; i < size; ++i) {
                if (text[i] == quoteChar) {
                    if (i + 1 < size && text[i + 1] == quoteChar)
                        ++i;
                    else {
                        ++i;
                        break;
                    }
                }
                item += text[i];
            }
        } else {
            const std::size_t start = i;
            while (i < size && !IsBlank(text[i]) && text[i] != delimiter)
                ++i;
            item = text.substr(start, i - start);
        }
        Add(item);
        while (i < size && IsBlank(text[i]))
            ++i;
        if (i < size && text[i] == delimiter) {
            if (i + 1 == size)
                Add(String());  // a trailing delimiter ends with an empty item
            do
                ++i;
            while (i < size && IsBlank(text[i]));
        }
    }
}

String TStrings::DelimitedText() const { return JoinDelimited(m_delimiter, m_quoteChar); }
void TStrings::SetDelimitedText(const String& text) { SplitDelimited(text, m_delimiter, m_quoteChar); }
String TStrings::CommaText() const { return JoinDelimited(L',', L'"'); }
void TStrings::SetCommaText(const String& text) { SplitDelimited(text, L',', L'"'); }

String TStrings::Names(int index) const
{
    const String line = Get(index);
    const std::size_t at = line.find(m_nameValueSeparator);
    return at == String::npos ? String() : line.substr(0, at);
}

String TStrings::ValueFromIndex(int index) const
{
    if (index < 0)
        return String();
    const String line = Get(index);
    const std::size_t at = line.find(m_nameValueSeparator);
    return at == String::npos ? String() : line.substr(at + 1);
}

void TStrings::SetValueFromIndex(int index, const String& value)
{
    PutNameValue(index, index >= 0 ? Names(index) : String(), value);
}

String TStrings::Values(const String& name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? String() : Get(index).substr(name.size() + 1);
}

void TStrings::SetValues(const String& name, const String& value)
{
    PutNameValue(IndexOfName(name), name, value);
}

void TStrings::PutNameValue(int index, const String& name, const String& value)
{
    if (value.empty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    if (index < 0)
        index = Add(String());
    Put(index, name + m_nameValueSeparator + value);
}

void TStrings::BeginUpdate()
{
    if (m_updateCount == 0)
        SetUpdateState(true);
    ++m_updateCount;
}

void TStrings::EndUpdate()
{
    --m_updateCount;
    if (m_updateCount == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const String& a, const String& b) const
{
    return AnsiCompareText(a, b);
}

void TStrings::IndexError(int index) const
{
    throw EStringListError(Format(L"List index out of bounds (%d)", {index}));
}

void TStrings::LoadFromFile(const String& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TStrings::SaveToFile(const String& fileName) const
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

void TStrings::LoadFromStream(TStream& stream)
{
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(stream.Size() - stream.Position(), 0)), '\0');
    if (!bytes.empty())
        stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    TDecodedText decoded = DecodeText(bytes);
    m_encoding = decoded.Encoding;
    SetText(decoded.Text);
}

void TStrings::SaveToStream(TStream& stream) const
{
    const std::string bytes = EncodeText(Text(), m_encoding);
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TStrings::Assign(TPersistent* source)
{
    auto* strings = dynamic_cast<TStrings*>(source);
    if (!strings) {
        TPersistent::Assign(source);
        return;
    }
    if (strings == this)
        return;  // clearing first would lose the lines
    TUpdateScope update(*this);
    Clear();
    m_delimiter = strings->m_delimiter;
    m_quoteChar = strings->m_quoteChar;
    m_nameValueSeparator = strings->m_nameValueSeparator;
    m_encoding = strings->m_encoding;
    AddStrings(*strings);
}
