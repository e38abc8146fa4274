#pragma once
// Settings shared by the translators of a program's forms. A translator reads only AutoApply (apply
// itself once its form is loaded); the Exclude settings are kept and published with the form, for
// tools that list what a translation may touch.
#include "toolkit/objects/Classes.h"

#include "rtl/StringList.h"

#include <memory>

class TskAceMultiLangConfig : public TComponent {
public:
    explicit TskAceMultiLangConfig(TComponent* owner);

    bool AutoApply() const { return m_autoApply; }
    void SetAutoApply(bool value) { m_autoApply = value; }
    // Lines "TClass:", ":TTypeName" or ".PropertyName"; the setter copies the lines.
    TStrings* ExcludeProps() const { return m_excludeProps.get(); }
    void SetExcludeProps(TStrings* value) { m_excludeProps->Assign(value); }
    bool ExcludeEmptyProp() const { return m_excludeEmptyProp; }
    void SetExcludeEmptyProp(bool value) { m_excludeEmptyProp = value; }
    bool ExcludeNumberEndProps() const { return m_excludeNumberEndProps; }
    void SetExcludeNumberEndProps(bool value) { m_excludeNumberEndProps = value; }
    bool ExcludeWithAction() const { return m_excludeWithAction; }
    void SetExcludeWithAction(bool value) { m_excludeWithAction = value; }

private:
    bool m_autoApply = false;
    std::unique_ptr<TStringList> m_excludeProps;
    bool m_excludeEmptyProp = false;
    bool m_excludeNumberEndProps = false;
    bool m_excludeWithAction = false;
};
