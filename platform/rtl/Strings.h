#pragma once
// The abstract list of strings with attached objects. Descendants store the lines (TStringList, a
// list box's items, a memo's lines); everything here is built on the few primitives they provide.
#include "rtl/Object.h"
#include "rtl/String.h"
#include "rtl/TextFile.h"

class TStream;

class TStrings : public TPersistent {
public:
    // The primitives.
    virtual int Count() const = 0;
    virtual String Get(int index) const = 0;
    virtual void Put(int index, const String& text);
    virtual TObject* GetObjectAt(int index) const;
    virtual void PutObjectAt(int index, TObject* object);
    virtual void Insert(int index, const String& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    String Strings(int index) const { return Get(index); }
    void SetStrings(int index, const String& text) { Put(index, text); }
    TObject* Objects(int index) const { return GetObjectAt(index); }
    void SetObjects(int index, TObject* object) { PutObjectAt(index, object); }

    virtual int Add(const String& text);
    virtual int AddObject(const String& text, TObject* object);
    void Append(const String& text) { Add(text); }
    void InsertObject(int index, const String& text, TObject* object);
    void AddStrings(const TStrings& strings);
    virtual void Exchange(int index1, int index2);
    void Move(int currentIndex, int newIndex);

    virtual int IndexOf(const String& text) const;
    int IndexOfName(const String& name) const;
    int IndexOfObject(const TObject* object) const;

    // Lines ending in CR LF; setting splits at CR LF, CR or LF.
    String Text() const;
    virtual void SetText(const String& text);
    // Items separated by Delimiter; an item that is empty or holds a blank, a delimiter or a quote is
    // quoted with QuoteChar. Reading also splits at blanks outside quotes.
    String DelimitedText() const;
    void SetDelimitedText(const String& text);
    // DelimitedText with "," and '"'.
    String CommaText() const;
    void SetCommaText(const String& text);
    wchar_t Delimiter() const { return m_delimiter; }
    void SetDelimiter(wchar_t delimiter) { m_delimiter = delimiter; }
    wchar_t QuoteChar() const { return m_quoteChar; }
    void SetQuoteChar(wchar_t quoteChar) { m_quoteChar = quoteChar; }
    wchar_t NameValueSeparator() const { return m_nameValueSeparator; }
    void SetNameValueSeparator(wchar_t separator) { m_nameValueSeparator = separator; }

    // name=value lines. Names(i) is empty for a line without the separator.
    String Names(int index) const;
    String ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, const String& value);
    String Values(const String& name) const;
    // An empty value removes the line; a new name is added at the end.
    void SetValues(const String& name, const String& value);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // Through the text-file rules; saving writes the encoding that loading found.
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName) const;
    // From the stream's position to its end.
    virtual void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    TTextEncoding Encoding() const { return m_encoding; }
    void SetEncoding(TTextEncoding encoding) { m_encoding = encoding; }

    // Lines, objects, separators and encoding of another TStrings.
    void Assign(TPersistent* source) override;

protected:
    virtual void SetUpdateState(bool updating);
    // How IndexOf and IndexOfName compare: without regard to case here.
    virtual int CompareStrings(const String& a, const String& b) const;
    [[noreturn]] void IndexError(int index) const;

private:
    String JoinDelimited(wchar_t delimiter, wchar_t quoteChar) const;
    void SplitDelimited(const String& text, wchar_t delimiter, wchar_t quoteChar);
    // Line `index` (a new one when -1) becomes name=value; an empty value deletes it instead.
    void PutNameValue(int index, const String& name, const String& value);

    wchar_t m_delimiter = L',';
    wchar_t m_quoteChar = L'"';
    wchar_t m_nameValueSeparator = L'=';
    int m_updateCount = 0;
    mutable TTextEncoding m_encoding = TTextEncoding::Ansi;
};
