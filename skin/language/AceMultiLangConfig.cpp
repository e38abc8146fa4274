#include "skin/language/AceMultiLangConfig.h"

#include "toolkit/objects/PropertyRegistry.h"

namespace {

void PublishConfig(TPublisher<TskAceMultiLangConfig>& p)
{
    using C = TskAceMultiLangConfig;
    p.Property(L"AutoApply", L"Boolean", &C::AutoApply, &C::SetAutoApply)
        .Property(L"ExcludeProps", L"TStrings", &C::ExcludeProps, &C::SetExcludeProps)
        .Property(L"ExcludeEmptyProp", L"Boolean", &C::ExcludeEmptyProp, &C::SetExcludeEmptyProp)
        .Property(L"ExcludeNumberEndProps", L"Boolean", &C::ExcludeNumberEndProps, &C::SetExcludeNumberEndProps)
        .Property(L"ExcludeWithAction", L"Boolean", &C::ExcludeWithAction, &C::SetExcludeWithAction);
}

}  // namespace

TskAceMultiLangConfig::TskAceMultiLangConfig(TComponent* owner)
    : TComponent(owner), m_excludeProps(std::make_unique<TStringList>())
{
    PublishProperties<TskAceMultiLangConfig, TComponent>(&PublishConfig);
    for (const wchar_t* line : {L"TWebBrowser:", L":TComponentName", L".SkinDataName"})
        m_excludeProps->Add(line);
}
