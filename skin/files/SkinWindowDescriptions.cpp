#include "skin/files/SkinWindowDescriptions.h"

void TskDataSkinPopupWindow::LoadFromIni(const TCustomIniFile& ini)
{
    ReadSkinKeys<TskDataSkinPopupWindow>(ini, kSection, *this, Keys());
}

const TSkinKeys<TskDataSkinPopupWindow>& TskDataSkinPopupWindow::Keys()
{
    using C = TskDataSkinPopupWindow;
    static const TSkinKeys<C> keys{
        {L"windowpictureindex", &C::windowpictureindex, -1}, {L"maskpictureindex", &C::maskpictureindex, -1},
        {L"lefttoppoint", &C::lefttoppoint}, {L"righttoppoint", &C::righttoppoint},
        {L"leftbottompoint", &C::leftbottompoint}, {L"rightbottompoint", &C::rightbottompoint},
        {L"cursorindex", &C::cursorindex, -1}, {L"itemsrect", &C::itemsrect},
        {L"scrollmarkercolor", &C::scrollmarkercolor}, {L"scrollmarkeractivecolor", &C::scrollmarkeractivecolor},
        {L"leftstretch", &C::leftstretch}, {L"rightstretch", &C::rightstretch}, {L"topstretch", &C::topstretch},
        {L"bottomstretch", &C::bottomstretch}, {L"stretcheffect", &C::stretcheffect},
        {L"stretchtype", &C::stretchtype}};
    return keys;
}

void TskDataSkinLayerFrame::LoadFromIni(const TCustomIniFile& ini)
{
    ReadSkinKeys<TskDataSkinLayerFrame>(ini, kSection, *this, Keys());
}

const TSkinKeys<TskDataSkinLayerFrame>& TskDataSkinLayerFrame::Keys()
{
    using C = TskDataSkinLayerFrame;
    static const TSkinKeys<C> keys{
        {L"pictureindex", &C::pictureindex, -1}, {L"maskpictureindex", &C::maskpictureindex, -1},
        {L"inactivepictureindex", &C::inactivepictureindex, -1},
        {L"inactivemaskpictureindex", &C::inactivemaskpictureindex, -1},
        {L"lefttoppoint", &C::lefttoppoint}, {L"righttoppoint", &C::righttoppoint},
        {L"leftbottompoint", &C::leftbottompoint}, {L"rightbottompoint", &C::rightbottompoint},
        {L"clientrect", &C::clientrect}, {L"alphablendvalue", &C::alphablendvalue, 255},
        {L"inactivealphablendvalue", &C::inactivealphablendvalue, 255}, {L"borderrect", &C::borderrect},
        {L"hittestenable", &C::hittestenable}};
    return keys;
}

void TskDataSkinHintWindow::LoadFromIni(const TCustomIniFile& ini)
{
    ReadSkinKeys<TskDataSkinHintWindow>(ini, kSection, *this, Keys());
}

const TSkinKeys<TskDataSkinHintWindow>& TskDataSkinHintWindow::Keys()
{
    using C = TskDataSkinHintWindow;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"windowpictureindex", &C::windowpictureindex, -1}, {L"maskpictureindex", &C::maskpictureindex, -1},
         {L"lefttoppoint", &C::lefttoppoint}, {L"righttoppoint", &C::righttoppoint},
         {L"leftbottompoint", &C::leftbottompoint}, {L"rightbottompoint", &C::rightbottompoint},
         {L"clientrect", &C::clientrect}},
        FontGroup<C>(),
        {{L"leftstretch", &C::leftstretch}, {L"rightstretch", &C::rightstretch}, {L"topstretch", &C::topstretch},
         {L"bottomstretch", &C::bottomstretch}, {L"stretcheffect", &C::stretcheffect},
         {L"stretchtype", &C::stretchtype}}});
    return keys;
}
