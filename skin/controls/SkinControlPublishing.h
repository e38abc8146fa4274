#pragma once
// The published properties every skinned control shows, windowed or not, for classes that have the
// skinned bases' accessors.
#include "skin/form/SkinData.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/ImageList.h"

template <typename C>
void PublishSkinControlLink(TPublisher<C>& p)
{
    p.Property(L"SkinData", L"TskSkinData", &C::SkinData, &C::SetSkinData)
        .Property(L"SkinDataName", L"string", &C::SkinDataName, &C::SetSkinDataName)
        .Property(L"AreaName", L"string", &C::AreaName, &C::SetAreaName)
        .Property(L"DrawDefault", L"Boolean", &C::DrawDefault, &C::SetDrawDefault)
        .Property(L"AlphaBlend", L"Boolean", &C::AlphaBlend, &C::SetAlphaBlend)
        .Property(L"AlphaBlendValue", L"Byte", &C::AlphaBlendValue, &C::SetAlphaBlendValue)
        .Property(L"UseSkinCursor", L"Boolean", &C::UseSkinCursor, &C::SetUseSkinCursor)
        .Property(L"HintTitle", L"string", &C::HintTitle, &C::SetHintTitle)
        .Property(L"HintImageIndex", L"Integer", &C::HintImageIndex, &C::SetHintImageIndex)
        .Property(L"HintImageList", L"TCustomImageList", &C::HintImageList, &C::SetHintImageList);
}

// DefaultFont, UseSkinFont, DefaultWidth and DefaultHeight of the bases with a skin picture.
template <typename C>
void PublishSkinDefaults(TPublisher<C>& p)
{
    p.Property(L"DefaultFont", L"TFont", &C::DefaultFont, &C::SetDefaultFont)
        .Property(L"UseSkinFont", L"Boolean", &C::UseSkinFont, &C::SetUseSkinFont)
        .Property(L"DefaultWidth", L"Integer", &C::DefaultWidth, &C::SetDefaultWidth)
        .Property(L"DefaultHeight", L"Integer", &C::DefaultHeight, &C::SetDefaultHeight);
}
