// The key tables of the object descriptions, in the order each class reads its keys.
#include "skin/files/SkinObjectDescriptions.h"

const TSkinKeys<TskDataSkinMenuItem>& TskDataSkinMenuItem::OwnKeys()
{
    using C = TskDataSkinMenuItem;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"itemleftoffset", &C::itemleftoffset}, {L"itemrightoffset", &C::itemrightoffset},
         {L"dividerrect", &C::dividerrect}, {L"dividerleftoffset", &C::dividerleftoffset},
         {L"dividerrightoffset", &C::dividerrightoffset}, {L"textrect", &C::textrect},
         {L"imagerect", &C::imagerect}},
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"unenabledfontcolor", &C::unenabledfontcolor},
         {L"stretcheffect", &C::stretcheffect}, {L"inactivestretcheffect", &C::inactivestretcheffect},
         {L"dividerstretcheffect", &C::dividerstretcheffect}},
        AnimationGroup<C>(),
        {{L"inactiveanimation", &C::inactiveanimation}, {L"useimagecolor", &C::useimagecolor},
         {L"imagecolor", &C::imagecolor}, {L"activeimagecolor", &C::activeimagecolor},
         {L"inactivetransparent", &C::inactivetransparent}, {L"checkimagerect", &C::checkimagerect},
         {L"activecheckimagerect", &C::activecheckimagerect}, {L"radioimagerect", &C::radioimagerect},
         {L"activeradioimagerect", &C::activeradioimagerect}, {L"arrowimagerect", &C::arrowimagerect},
         {L"activearrowimagerect", &C::activearrowimagerect}}});
    return keys;
}

const TSkinKeys<TskDataSkinMainMenuBarItem>& TskDataSkinMainMenuBarItem::OwnKeys()
{
    using C = TskDataSkinMainMenuBarItem;
    static const TSkinKeys<C> keys;
    return keys;
}

const TSkinKeys<TskDataSkinMainMenuItem>& TskDataSkinMainMenuItem::OwnKeys()
{
    using C = TskDataSkinMainMenuItem;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"itemleftoffset", &C::itemleftoffset}, {L"itemrightoffset", &C::itemrightoffset},
         {L"downrect", &C::downrect}, {L"textrect", &C::textrect}},
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"downfontcolor", &C::downfontcolor},
         {L"unenabledfontColor", &C::unenabledfontcolor}, {L"stretcheffect", &C::stretcheffect}},
        AnimationGroup<C>(),
        {{L"inactiveanimation", &C::inactiveanimation}}});
    return keys;
}

const TSkinKeys<TskDataSkinStdButton>& TskDataSkinStdButton::OwnKeys()
{
    using C = TskDataSkinStdButton;
    static const TSkinKeys<C> keys{
        {L"command", &C::command}, {L"restorerect", &C::restorerect},
        {L"restoreactiverect", &C::restoreactiverect}, {L"restoredownrect", &C::restoredownrect},
        {L"restoreinactiverect", &C::restoreinactiverect}, {L"restorehint", &C::restorehint}};
    return keys;
}

const TSkinKeys<TskDataSkinMainMenuBarButton>& TskDataSkinMainMenuBarButton::OwnKeys()
{
    using C = TskDataSkinMainMenuBarButton;
    static const TSkinKeys<C> keys;
    return keys;
}

const TSkinKeys<TskDataSkinButton>& TskDataSkinButton::OwnKeys()
{
    using C = TskDataSkinButton;
    static const TSkinKeys<C> keys{
        {L"downrect", &C::downrect}, {L"disableskinrsect", &C::disableskinrsect},
        {L"groupindex", &C::groupindex, -1}};
    return keys;
}

const TSkinKeys<TskDataSkinCaption>& TskDataSkinCaption::OwnKeys()
{
    using C = TskDataSkinCaption;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"defaultcaption", &C::defaultcaption}, {L"textrect", &C::textrect}},
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"alignment", &C::alignment}, {L"shadow", &C::shadow},
         {L"shadowcolor", &C::shadowcolor}, {L"light", &C::light}, {L"lightcolor", &C::lightcolor},
         {L"activelightcolor", &C::activelightcolor}, {L"activeshadowcolor", &C::activeshadowcolor},
         {L"framerect", &C::framerect}, {L"activeframerect", &C::activeframerect},
         {L"frametextrect", &C::frametextrect}, {L"frameleftoffset", &C::frameleftoffset},
         {L"framerightoffset", &C::framerightoffset}, {L"stretcheffect", &C::stretcheffect}},
        AnimationGroup<C>(),
        {{L"inactiveanimation", &C::inactiveanimation}, {L"fullframe", &C::fullframe},
         {L"vistagloweffect", &C::vistagloweffect}, {L"vistaglowinactiveeffect", &C::vistaglowinactiveeffect},
         {L"gloweffect", &C::gloweffect}, {L"glowinactiveeffect", &C::glowinactiveeffect},
         {L"glowsize", &C::glowsize, 3}, {L"glowcolor", &C::glowcolor},
         {L"glowactivecolor", &C::glowactivecolor}, {L"glowoffset", &C::glowoffset},
         {L"reflectioneffect", &C::reflectioneffect}, {L"reflactioncolor", &C::reflactioncolor},
         {L"reflactionactivecolor", &C::reflactionactivecolor}, {L"reflectionoffset", &C::reflectionoffset}}});
    return keys;
}

const TSkinKeys<TskDataSkinTrackBar>& TskDataSkinTrackBar::OwnKeys()
{
    using C = TskDataSkinTrackBar;
    static const TSkinKeys<C> keys{
        {L"buttonrect", &C::buttonrect}, {L"activebuttonrect", &C::activebuttonrect},
        {L"beginpoint", &C::beginpoint}, {L"endpoint", &C::endpoint}, {L"minvalue", &C::minvalue},
        {L"maxvalue", &C::maxvalue}, {L"mousedownchangevalue", &C::mousedownchangevalue},
        {L"buttontransparent", &C::buttontransparent},
        {L"buttontransparentcolor", &C::buttontransparentcolor}};
    return keys;
}

const TSkinKeys<TskDataSkinGauge>& TskDataSkinGauge::OwnKeys()
{
    using C = TskDataSkinGauge;
    static const TSkinKeys<C> keys{
        {L"minvalue", &C::minvalue}, {L"maxvalue", &C::maxvalue}, {L"kind", &C::kind}};
    return keys;
}

const TSkinKeys<TskDataSkinFrameGaugeObject>& TskDataSkinFrameGaugeObject::OwnKeys()
{
    using C = TskDataSkinFrameGaugeObject;
    static const TSkinKeys<C> keys{
        {L"minvalue", &C::minvalue}, {L"maxvalue", &C::maxvalue}, {L"countframes", &C::countframes},
        {L"framesplacement", &C::framesplacement}};
    return keys;
}

const TSkinKeys<TskDataSkinFrameRegulatorObject>& TskDataSkinFrameRegulatorObject::OwnKeys()
{
    using C = TskDataSkinFrameRegulatorObject;
    static const TSkinKeys<C> keys{
        {L"minvalue", &C::minvalue}, {L"maxvalue", &C::maxvalue}, {L"countframes", &C::countframes},
        {L"framesplacement", &C::framesplacement}, {L"kind", &C::kind}};
    return keys;
}

const TSkinKeys<TskDataSkinLabel>& TskDataSkinLabel::OwnKeys()
{
    using C = TskDataSkinLabel;
    static const TSkinKeys<C> keys{
        {L"fontName", &C::fontname, 0, L"Arial"}, {L"fontheight", &C::fontheight, 14},
        {L"fontstyle", &C::fontstyle}, {L"fontcolor", &C::fontcolor},
        {L"activefontcolor", &C::activefontcolor}, {L"alignment", &C::alignment},
        {L"textvalue", &C::textvalue}};
    return keys;
}

const TSkinKeys<TskDataSkinBitLabel>& TskDataSkinBitLabel::OwnKeys()
{
    using C = TskDataSkinBitLabel;
    static const TSkinKeys<C> keys{
        {L"textvalue", &C::textvalue}, {L"symbolwidth", &C::symbolwidth},
        {L"symbolheight", &C::symbolheight}, {L"symbols", &C::symbols}, {L"transparent", &C::transparent},
        {L"transparentcolor", &C::transparentcolor, 16711935}};
    return keys;
}

const TSkinKeys<TskDataSkinSwitch>& TskDataSkinSwitch::OwnKeys()
{
    using C = TskDataSkinSwitch;
    static const TSkinKeys<C> keys;
    return keys;
}

const TSkinKeys<TskDataSkinAnimate>& TskDataSkinAnimate::OwnKeys()
{
    using C = TskDataSkinAnimate;
    static const TSkinKeys<C> keys{
        {L"countframes", &C::countframes, 1}, {L"cycle", &C::cycle}, {L"buttonstyle", &C::buttonstyle},
        {L"timerinterval", &C::timerinterval, 50}, {L"command", &C::command},
        {L"downskinrect", &C::downskinrect}, {L"restorerect", &C::restorerect},
        {L"restoreactiverect", &C::restoreactiverect}, {L"restoredownrect", &C::restoredownrect},
        {L"restoreinactiverect", &C::restoreinactiverect}, {L"restorehint", &C::restorehint}};
    return keys;
}

