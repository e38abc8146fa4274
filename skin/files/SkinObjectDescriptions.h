#pragma once
// One description class per SKINOBJECTS type word; the key tables are in SkinObjectKeys.cpp.
#include "skin/files/SkinDataObject.h"

// "menuitem"
class TskDataSkinMenuItem : public TskKeyedDescription<TskDataSkinMenuItem, TskDataSkinObject>, public TskSkinFontKeys, public TskSkinAnimationKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinMenuItem>& OwnKeys();
    void AfterReading();

    int itemleftoffset = 0, itemrightoffset = 0;
    TRect dividerrect;
    int dividerleftoffset = 0, dividerrightoffset = 0;
    TRect textrect, imagerect;
    int activefontcolor = 0, unenabledfontcolor = 0;
    bool stretcheffect = false, inactivestretcheffect = false, dividerstretcheffect = false;
    bool inactiveanimation = false, useimagecolor = false;
    int imagecolor = 0, activeimagecolor = 0;
    bool inactivetransparent = false;
    TRect checkimagerect, activecheckimagerect, radioimagerect, activeradioimagerect;
    TRect arrowimagerect, activearrowimagerect;
};

// "mainmenuitem"
class TskDataSkinMainMenuItem : public TskKeyedDescription<TskDataSkinMainMenuItem, TskDataSkinObject>, public TskSkinFontKeys, public TskSkinAnimationKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinMainMenuItem>& OwnKeys();

    int itemleftoffset = 0, itemrightoffset = 0;
    TRect downrect, textrect;
    int activefontcolor = 0, downfontcolor = 0, unenabledfontcolor = 0;
    bool stretcheffect = false, inactiveanimation = false;
};

// "button"
class TskDataSkinButton : public TskKeyedDescription<TskDataSkinButton, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinButton>& OwnKeys();

    TRect downrect, disableskinrsect;
    int groupindex = -1;
};

// "caption"
class TskDataSkinCaption : public TskKeyedDescription<TskDataSkinCaption, TskDataSkinObject>, public TskSkinFontKeys, public TskSkinAnimationKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinCaption>& OwnKeys();

    bool defaultcaption = false;
    TRect textrect;
    int activefontcolor = 0;
    TAlignment alignment = taCenter;
    bool shadow = false;
    int shadowcolor = 0;
    bool light = false;
    int lightcolor = 0, activelightcolor = 0, activeshadowcolor = 0;
    TRect framerect, activeframerect, frametextrect;
    int frameleftoffset = 0, framerightoffset = 0;
    bool stretcheffect = false, inactiveanimation = false, fullframe = false;
    bool vistagloweffect = false, vistaglowinactiveeffect = false, gloweffect = false;
    bool glowinactiveeffect = false;
    int glowsize = 3, glowcolor = 0, glowactivecolor = 0, glowoffset = 0;
    bool reflectioneffect = false;
    int reflactioncolor = 0, reflactionactivecolor = 0, reflectionoffset = 0;
};

// "trackbar"
class TskDataSkinTrackBar : public TskKeyedDescription<TskDataSkinTrackBar, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinTrackBar>& OwnKeys();

    TRect buttonrect, activebuttonrect;
    TPoint beginpoint, endpoint;
    int minvalue = 0, maxvalue = 0;
    bool mousedownchangevalue = false, buttontransparent = false;
    int buttontransparentcolor = 0;
};

// "gauge"
class TskDataSkinGauge : public TskKeyedDescription<TskDataSkinGauge, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinGauge>& OwnKeys();

    int minvalue = 0, maxvalue = 0;
    TskGaugeKind kind = gkHorizontal;
};

// "framegauge"
class TskDataSkinFrameGaugeObject : public TskKeyedDescription<TskDataSkinFrameGaugeObject, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinFrameGaugeObject>& OwnKeys();

    int minvalue = 0, maxvalue = 0, countframes = 0;
    TskFramesPlacement framesplacement = fpHorizontal;
};

// "frameregulator"
class TskDataSkinFrameRegulatorObject : public TskKeyedDescription<TskDataSkinFrameRegulatorObject, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinFrameRegulatorObject>& OwnKeys();

    int minvalue = 0, maxvalue = 0, countframes = 0;
    TskFramesPlacement framesplacement = fpHorizontal;
    TskRegulatorKind kind = rkRound;
};

// "label"
class TskDataSkinLabel : public TskKeyedDescription<TskDataSkinLabel, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinLabel>& OwnKeys();

    String fontname = L"Arial";
    int fontheight = 14;
    TFontStyles fontstyle;
    int fontcolor = 0, activefontcolor = 0;
    TAlignment alignment = taCenter;
    String textvalue;
};

// "bitlabel"
class TskDataSkinBitLabel : public TskKeyedDescription<TskDataSkinBitLabel, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinBitLabel>& OwnKeys();

    String textvalue;
    int symbolwidth = 0, symbolheight = 0;
    TStringList symbols;
    bool transparent = false;
    int transparentcolor = 16711935;
};

// "switch"
class TskDataSkinSwitch : public TskKeyedDescription<TskDataSkinSwitch, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinSwitch>& OwnKeys();
};

// "animate"
class TskDataSkinAnimate : public TskKeyedDescription<TskDataSkinAnimate, TskDataSkinObject> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinAnimate>& OwnKeys();
    void AfterReading();

    int countframes = 1;
    bool cycle = false, buttonstyle = false;
    int timerinterval = 50;
    TStdCommand command = cmDefault;
    TRect downskinrect, restorerect, restoreactiverect, restoredownrect;
    TRect restoreinactiverect;
    String restorehint;
};

// "mainmenubaritem"
class TskDataSkinMainMenuBarItem : public TskKeyedDescription<TskDataSkinMainMenuBarItem, TskDataSkinMainMenuItem> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinMainMenuBarItem>& OwnKeys();
};

// "stdbutton"
class TskDataSkinStdButton : public TskKeyedDescription<TskDataSkinStdButton, TskDataSkinButton> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinStdButton>& OwnKeys();
    void AfterReading();

    TStdCommand command = cmDefault;
    TRect restorerect, restoreactiverect, restoredownrect, restoreinactiverect;
    String restorehint;
};

// "mainmenubarbutton"
class TskDataSkinMainMenuBarButton : public TskKeyedDescription<TskDataSkinMainMenuBarButton, TskDataSkinStdButton> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinMainMenuBarButton>& OwnKeys();
};

// "userobject": an object of the program's own drawing, of which the skin gives only the place.
class TskDataUserObject : public TskDataSkinObject {
public:
    using TskDataSkinObject::TskDataSkinObject;
    void LoadFromIni(const TCustomIniFile& ini) override;
    void SaveToIni(TCustomIniFile& ini) const override;
    static const TSkinKeys<TskDataSkinObject>& UserKeys();
};
