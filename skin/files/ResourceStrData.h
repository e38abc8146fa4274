#pragma once
// The component that holds the skinning library's own texts (SkinResourceStrings.h) for the skin
// container and the skinned forms, with the character set to draw them in. Assigning the texts
// tells nobody: the owner sets the container's link again to make the forms refresh.
#include "rtl/StringList.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/graphics/Font.h"

class TskResourceStrData : public TComponent {
public:
    explicit TskResourceStrData(TComponent* owner);

    TStrings* ResStrings() { return &m_resStrings; }
    // Replaces every line by the source's.
    void SetResStrings(TStrings* strings);
    TFontCharset CharSet() const { return m_charSet; }
    void SetCharSet(TFontCharset charSet) { m_charSet = charSet; }

    // The text of the line named name (without regard to case); empty when there is none.
    String GetResStr(const String& name) const;
    // Appends the default lines.
    void SetDefaults();

private:
    TStringList m_resStrings;
    TFontCharset m_charSet = 1;  // DEFAULT_CHARSET
};
