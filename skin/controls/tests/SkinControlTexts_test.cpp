// The texts a translation reaches on the skinned controls, through their published-property
// registries: each class's list exactly, each text set and read back through the class itself.
#include "rtl/StringList.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/language/TranslatableTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TTextCase {
    const char* label;
    std::function<TComponent*()> make;
    std::vector<String> paths;
};

template <class C>
std::function<TComponent*()> Make()
{
    return [] { return new C(nullptr); };
}

TEST(SkinControlTexts, EachClassShowsItsTextsToTheTranslators)
{
    const TTextCase cases[] = {
        {"TskSkinButton", Make<TskSkinButton>(), {L"AreaName", L"Caption", L"Hint", L"HintTitle", L"SkinDataName"}},
        {"TskSkinStdLabel", Make<TskSkinStdLabel>(), {L"Caption", L"Hint", L"SkinDataName"}},
        {"TskSkinTextLabel", Make<TskSkinTextLabel>(), {L"Hint", L"Lines", L"SkinDataName"}},
        {"TskSkinPageControl", Make<TskSkinPageControl>(), {L"Hint", L"SkinDataName"}},
        {"TskSkinTabSheet", Make<TskSkinTabSheet>(), {L"Caption", L"Hint"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TComponent> component(c.make());
        std::vector<String> paths;
        ForEachTranslatableText(component.get(), [&](const TTranslatableText& text) {
            paths.push_back(text.Path);
            const String value = L"translated " + text.Path;
            text.Set(value);
            EXPECT_EQ(text.Get().substr(0, value.size()), value) << c.label;
        });
        EXPECT_EQ(paths, c.paths) << c.label;
    }
}

TEST(SkinControlTexts, TranslatedTextsReachTheControls)
{
    TskSkinButton button(nullptr);
    TskSkinTextLabel label(nullptr);
    ForEachTranslatableText(&button, [](const TTranslatableText& text) {
        if (text.Path == L"Caption")
            text.Set(L"&Record");
    });
    ForEachTranslatableText(&label, [](const TTranslatableText& text) {
        if (text.Path == L"Lines")
            text.Set(L"one\r\ntwo\r\n");
    });
    EXPECT_EQ(button.Caption(), L"&Record");
    ASSERT_EQ(label.Lines()->Count(), 2);
    EXPECT_EQ(label.Lines()->Strings(1), L"two");
}

}  // namespace
