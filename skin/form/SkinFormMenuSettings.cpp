// The skinned form's menu settings: the engine's own values, read and written through the form's
// properties, and the menus' alpha blending, which the form keeps and hands on.
#include "skin/form/SkinForm.h"

#include "skin/form/SkinFormMenuSupport.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/PropertyRegistry.h"

namespace {

TskMenuEngineSettings* EngineOf(TskSkinFormMenuSupport* support)
{
    return support ? support->MenuEngine() : nullptr;
}

}  // namespace

void PublishSkinFormMenuSettings(TPublisher<TskSkinForm>& p)
{
    using F = TskSkinForm;
    p.Property(L"DefMenuItemFont", L"TFont", &F::DefMenuItemFont, &F::SetDefMenuItemFont)
        .Property(L"DefMenuItemHeight", L"Integer", &F::DefMenuItemHeight, &F::SetDefMenuItemHeight)
        .Property(L"UseSkinFontInMenu", L"Boolean", &F::UseSkinFontInMenu, &F::SetUseSkinFontInMenu)
        .Property(L"MaxMenuItemsInWindow", L"Integer", &F::MaxMenuItemsInWindow, &F::SetMaxMenuItemsInWindow)
        .Property(L"MenusAlphaBlend", L"Boolean", &F::MenusAlphaBlend, &F::SetMenusAlphaBlend)
        .Property(L"MenusAlphaBlendAnimation", L"Boolean", &F::MenusAlphaBlendAnimation,
                  &F::SetMenusAlphaBlendAnimation)
        .Property(L"MenusAlphaBlendValue", L"Byte", &F::MenusAlphaBlendValue, &F::SetMenusAlphaBlendValue);
}

TFont* TskSkinForm::DefMenuItemFont() const
{
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        return engine->DefMenuItemFont();
    return m_defMenuItemFont.get();
}

void TskSkinForm::SetDefMenuItemFont(TFont* font)
{
    if (!font)
        return;
    m_defMenuItemFont->Assign(font);
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        engine->SetDefMenuItemFont(font);
}

int TskSkinForm::DefMenuItemHeight() const
{
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        return engine->DefMenuItemHeight();
    return m_defMenuItemHeight;
}

void TskSkinForm::SetDefMenuItemHeight(int value)
{
    if (value < 1)
        return;
    m_defMenuItemHeight = value;
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        engine->SetDefMenuItemHeight(value);
}

bool TskSkinForm::UseSkinFontInMenu() const
{
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        return engine->UseSkinFont();
    return m_useSkinFontInMenu;
}

void TskSkinForm::SetUseSkinFontInMenu(bool value)
{
    m_useSkinFontInMenu = value;
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        engine->SetUseSkinFont(value);
}

int TskSkinForm::MaxMenuItemsInWindow() const
{
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        return engine->MaxMenuItemsInWindow();
    return m_maxMenuItemsInWindow;
}

void TskSkinForm::SetMaxMenuItemsInWindow(int value)
{
    if (value < 0)
        return;
    m_maxMenuItemsInWindow = value;
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        engine->SetMaxMenuItemsInWindow(value);
}

void TskSkinForm::SetMenusAlphaBlend(bool value)
{
    m_menusAlphaBlend = value;
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        engine->SetAlphaBlend(value);
}

void TskSkinForm::SetMenusAlphaBlendAnimation(bool value)
{
    m_menusAlphaBlendAnimation = value;
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        engine->SetAlphaBlendAnimation(value);
}

void TskSkinForm::SetMenusAlphaBlendValue(BYTE value)
{
    m_menusAlphaBlendValue = value;
    if (TskMenuEngineSettings* engine = EngineOf(m_menuSupport))
        engine->SetAlphaBlendValue(value);
}

void TskSkinForm::GiveMenuEngineSettings()
{
    TskMenuEngineSettings* engine = EngineOf(m_menuSupport);
    if (!engine)
        return;
    engine->SetDefMenuItemFont(m_defMenuItemFont.get());
    engine->SetDefMenuItemHeight(m_defMenuItemHeight);
    engine->SetUseSkinFont(m_useSkinFontInMenu);
    engine->SetMaxMenuItemsInWindow(m_maxMenuItemsInWindow);
    engine->SetAlphaBlend(m_menusAlphaBlend);
    engine->SetAlphaBlendValue(m_menusAlphaBlendValue);
    engine->SetAlphaBlendAnimation(m_menusAlphaBlendAnimation);
}
