#pragma once
// One description class per SKINCONTROLS type word. Each adds the fields of the keys it reads, named
// after them; its key table (SkinControlKeys.cpp) says in which order and with which defaults they
// are read. Consumers look an entry up by name and test its class before reading its fields.
#include "skin/files/SkinDataControl.h"

// "slider"
class TskDataSkinSlider : public TskKeyedDescription<TskDataSkinSlider, TskDataSkinControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinSlider>& OwnKeys();

    int bgcolor = 0;
    TRect hrulerrect, hthumbrect, vrulerrect, vthumbrect;
    int edgesize = 0, pointscolor = 0;
};

// "bevel"
class TskDataSkinBevel : public TskKeyedDescription<TskDataSkinBevel, TskDataSkinControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinBevel>& OwnKeys();

    int lightcolor = 0, darkcolor = 0;
};

// "panel"
class TskDataSkinPanelControl : public TskKeyedDescription<TskDataSkinPanelControl, TskDataSkinCustomControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinPanelControl>& OwnKeys();

    int bgpictureindex = -1;
    TRect captionrect;
    TAlignment alignment = taCenter;
    TRect checkimagerect, uncheckimagerect, markframerect, framerect;
    TRect frametextrect;
    int frameleftoffset = 0, framerightoffset = 0;
    TRect gripperrect;
    bool grippertransparent = false;
    int grippertransparentcolor = 0;
};

// "expanel"
class TskDataSkinExPanelControl : public TskKeyedDescription<TskDataSkinExPanelControl, TskDataSkinCustomControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinExPanelControl>& OwnKeys();

    TRect rollhskinrect, rollvskinrect;
    int rollleftoffset = 0, rollrightoffset = 0, rolltopoffset = 0, rollbottomoffset = 0;
    TRect rollvcaptionrect, rollhcaptionrect, closebuttonrect, closebuttonactiverect;
    TRect closebuttondownrect, hrollbuttonrect, hrollbuttonactiverect, hrollbuttondownrect;
    TRect hrestorebuttonrect, hrestorebuttonactiverect, hrestorebuttondownrect, vrollbuttonrect;
    TRect vrollbuttonactiverect, vrollbuttondownrect, vrestorebuttonrect, vrestorebuttonactiverect;
    TRect vrestorebuttondownrect, captionrect;
    bool buttonstransparent = false;
    int buttonstransparentcolor = 0;
};

// "button"
class TskDataSkinButtonControl : public TskKeyedDescription<TskDataSkinButtonControl, TskDataSkinCustomControl>, public TskSkinFontKeys, public TskSkinAnimationKeys, public TskSkinGlowKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinButtonControl>& OwnKeys();

    int activefontcolor = 0, disabledfontcolor = 0, downfontcolor = 0;
    bool morphing = false;
    TskMorphKind morphkind = mkDefault;
    TRect activeskinrect, downskinrect, focusedskinrect, disabledskinrect;
    bool showfocus = false;
    TRect menumarkerflatrect, menumarkerrect, menumarkeractiverect, menumarkerdownrect;
    int menumarkertransparentcolor = 0;
};

// "checkradio"
class TskDataSkinCheckRadioControl : public TskKeyedDescription<TskDataSkinCheckRadioControl, TskDataSkinCustomControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinCheckRadioControl>& OwnKeys();

    int activefontcolor = 0, unenabledfontcolor = 0, framefontcolor = 0;
    bool morphing = false;
    TskMorphKind morphkind = mkDefault;
    TRect activeskinrect, checkimagearea, textarea, checkimagerect;
    TRect uncheckimagerect, activecheckimagerect, activeuncheckimagerect, unenabledcheckimagerect;
    TRect unenableduncheckimagerect, grayedcheckimagerect, activegrayedcheckimagerect;
};

// "gauge"
class TskDataSkinGaugeControl : public TskKeyedDescription<TskDataSkinGaugeControl, TskDataSkinCustomControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinGaugeControl>& OwnKeys();

    TRect progressarea, progressrect;
    int beginoffset = 0, endoffset = 0;
    bool vertical = false, progresstransparent = false;
    int progresstransparentcolor = 0;
    bool progressstretch = false;
    TRect animationskinrect;
    int animationcountframes = 0, animationtimerinterval = 0;
    TRect progressanimationskinrect;
    int progressanimationcountframes = 0, progressanimationtimerinterval = 0;
    int animationbeginoffset = 0, animationendoffset = 0;
};

// "splitter"
class TskDataSkinSplitterControl : public TskKeyedDescription<TskDataSkinSplitterControl, TskDataSkinCustomControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinSplitterControl>& OwnKeys();

    TRect gripperrect;
    bool grippertransparent = false;
    int grippertransparentcolor = 0;
};

// "trackbar"
class TskDataSkinTrackBarControl : public TskKeyedDescription<TskDataSkinTrackBarControl, TskDataSkinCustomControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinTrackBarControl>& OwnKeys();

    TRect activeskinrect, trackarea, buttonrect, activebuttonrect;
    bool vertical = false, buttontransparent = false;
    int buttontransparentcolor = 0;
};

// "label"
class TskDataSkinLabelControl : public TskKeyedDescription<TskDataSkinLabelControl, TskDataSkinCustomControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinLabelControl>& OwnKeys();
};

// "stdlabel"
class TskDataSkinStdLabelControl : public TskKeyedDescription<TskDataSkinStdLabelControl, TskDataSkinControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinStdLabelControl>& OwnKeys();

    int activefontcolor = 16711680;
};

// "bitlabel"
class TskDataSkinBitLabelControl : public TskKeyedDescription<TskDataSkinBitLabelControl, TskDataSkinCustomControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinBitLabelControl>& OwnKeys();

    TRect skintextrect;
    int symbolwidth = 0, symbolheight = 0;
    TStringList symbols;
};

// "frameregulator"
class TskDataSkinFrameRegulator : public TskKeyedDescription<TskDataSkinFrameRegulator, TskDataSkinFrameControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinFrameRegulator>& OwnKeys();

    TskRegulatorKind kind = rkRound;
};

// "framegauge"
class TskDataSkinFrameGauge : public TskKeyedDescription<TskDataSkinFrameGauge, TskDataSkinFrameControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinFrameGauge>& OwnKeys();
};

// "animate"
class TskDataSkinAnimateControl : public TskKeyedDescription<TskDataSkinAnimateControl, TskDataSkinFrameControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinAnimateControl>& OwnKeys();
};

// "updown"
class TskDataSkinUpDownControl : public TskKeyedDescription<TskDataSkinUpDownControl, TskDataSkinCustomControl>, public TskSkinButtonRectKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinUpDownControl>& OwnKeys();
    void AfterReading();
};

// "switch"
class TskDataSkinSwitchControl : public TskKeyedDescription<TskDataSkinSwitchControl, TskDataSkinFrameControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinSwitchControl>& OwnKeys();
};

// "grid"
class TskDataSkinGridControl : public TskKeyedDescription<TskDataSkinGridControl, TskDataSkinControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinGridControl>& OwnKeys();

    TRect fixedcellrect, selectcellrect, focuscellrect;
    int fixedcellleftoffset = 0, fixedcellrightoffset = 0;
    TRect fixedcelltextrect;
    int cellleftoffset = 0, cellrightoffset = 0;
    TRect celltextrect;
    int linescolor = 0, bgcolor = 0, bgpictureindex = -1, selectfontcolor = 0;
    int focusfontcolor = 0;
    String fixedfontname = L"Arial";
    int fixedfontheight = 14;
    TFontStyles fixedfontstyle;
    int fixedfontcolor = 0;
    bool cellstretcheffect = false, fixedcellstretcheffect = false, showfocus = false;
};

// "tab"
class TskDataSkinTabControl : public TskKeyedDescription<TskDataSkinTabControl, TskDataSkinControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinTabControl>& OwnKeys();

    TRect tabrect, activetabrect, focustabrect, mouseintabrect;
    TRect clientrect;
    int bgpictureindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    int tableftoffset = 0, tabrightoffset = 0;
    TRect tabsbgrect;
    bool tabstretcheffect = false, leftstretch = false, topstretch = false, rightstretch = false;
    bool bottomstretch = false, stretcheffect = false;
    TskStretchType stretchtype = stFull;
    int activefontcolor = 0, focusfontcolor = 0, mouseinfontcolor = 0;
    String updown;
    bool showfocus = false;
    int focusoffsetx = 0, focusoffsety = 0;
    TRect closebuttonrect, closebuttonactiverect, closebuttondownrect;
    bool buttontransparent = false;
    int buttontransparentcolor = 0;
};

// "mainmenubar"
class TskDataSkinMainMenuBar : public TskKeyedDescription<TskDataSkinMainMenuBar, TskDataSkinControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinMainMenuBar>& OwnKeys();

    TRect itemsrect;
    String menubaritem, closebutton, minbutton, maxbutton;
    String sysmenubutton;
    int trackmarkcolor = 0, trackmarkactivecolor = 0;
    bool stretcheffect = false, itemtransparent = false;
};

// "controlbar"
class TskDataSkinControlBar : public TskKeyedDescription<TskDataSkinControlBar, TskDataSkinCustomControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinControlBar>& OwnKeys();

    TRect itemrect;
    int bgpictureindex = -1;
    TRect hgriprect, vgriprect;
    int gripoffset1 = 0, gripoffset2 = 0;
    bool itemstretcheffect = false;
    int itemoffset1 = 3, itemoffset2 = 3;
    bool itemtransparent = false;
    int itemtransparentcolor = 0;
    bool griptransparent = false;
    int griptransparentcolor = 0;
};

// "edit"
class TskDataSkinEditControl : public TskKeyedDescription<TskDataSkinEditControl, TskDataSkinCustomControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinEditControl>& OwnKeys();

    TRect activeskinrect;
    int disabledfontcolor = 0, activefontcolor = 0;
    TRect buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect;
};

// "listbox"
class TskDataSkinListBox : public TskKeyedDescription<TskDataSkinListBox, TskDataSkinCustomControl>, public TskSkinFontKeys, public TskSkinButtonRectKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinListBox>& OwnKeys();

    TRect itemrect, activeitemrect, focusitemrect;
    int itemleftoffset = 0, itemrightoffset = 0;
    TRect itemtextrect;
    int activefontcolor = 0, focusfontcolor = 0;
    TRect captionrect;
    String captionfontname = L"Arial";
    int captionfontheight = 14;
    TFontStyles captionfontstyle;
    int captionfontcolor = 0;
    TRect checkbuttonrect, activecheckbuttonrect, downcheckbuttonrect;
    String vscrollbarname = L"vscrollbar", hscrollbarname = L"hscrollbar";
    String bothhscrollbarname = L"bothhscrollbar";
    bool showfocus = false;
    TRect disabledbuttonsrect, buttonsarea;
};

// "combobox"
class TskDataSkinComboBox : public TskKeyedDescription<TskDataSkinComboBox, TskDataSkinCustomControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinComboBox>& OwnKeys();

    TRect activeskinrect, itemrect, activeitemrect, focusitemrect;
    int itemleftoffset = 0, itemrightoffset = 0;
    TRect itemtextrect;
    int focusfontcolor = 0, activefontcolor = 0;
    String listboxname;
    TRect buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect;
    bool itemstretcheffect = false, focusitemstretcheffect = false, showfocus = false;
};

// "scrollbar"
class TskDataSkinScrollBarControl : public TskKeyedDescription<TskDataSkinScrollBarControl, TskDataSkinCustomControl>, public TskSkinButtonRectKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinScrollBarControl>& OwnKeys();

    TRect trackarea, thumbrect, activethumbrect, downthumbrect;
    int thumboffset1 = 0, thumboffset2 = 0;
    bool thumbtransparent = false;
    int thumbtransparentcolor = 0;
    bool thumbstretcheffect = false;
    int thumbminsize = 0, thumbminpagesize = 0;
    TRect glyphrect, activeglyphrect, downglyphrect;
    bool glyphtransparent = false;
    int glyphtransparentcolor = 0;
};

// "spinedit"
class TskDataSkinSpinEditControl : public TskKeyedDescription<TskDataSkinSpinEditControl, TskDataSkinCustomControl>, public TskSkinFontKeys, public TskSkinButtonRectKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinSpinEditControl>& OwnKeys();

    TRect activeskinrect;
    int activefontcolor = 0, disabledfontcolor = 0;
};

// "scrollbox"
class TskDataSkinScrollBoxControl : public TskKeyedDescription<TskDataSkinScrollBoxControl, TskDataSkinCustomControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinScrollBoxControl>& OwnKeys();

    int bgpictureindex = -1;
};

// "treeview"
class TskDataSkinTreeView : public TskKeyedDescription<TskDataSkinTreeView, TskDataSkinControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinTreeView>& OwnKeys();

    int bgcolor = 0;
};

// "listview"
class TskDataSkinListView : public TskKeyedDescription<TskDataSkinListView, TskDataSkinControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinListView>& OwnKeys();

    int bgcolor = 0;
};

// "richedit"
class TskDataSkinRichEdit : public TskKeyedDescription<TskDataSkinRichEdit, TskDataSkinControl>, public TskSkinFontKeys {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinRichEdit>& OwnKeys();

    int bgcolor = 0;
};

// "menubutton"
class TskDataSkinMenuButtonControl : public TskKeyedDescription<TskDataSkinMenuButtonControl, TskDataSkinButtonControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinMenuButtonControl>& OwnKeys();

    TRect trackbuttonrect;
};

// "memo"
class TskDataSkinMemoControl : public TskKeyedDescription<TskDataSkinMemoControl, TskDataSkinEditControl> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinMemoControl>& OwnKeys();

    int bgcolor = 0, activebgcolor = 0;
};

// "checklistbox"
class TskDataSkinCheckListBox : public TskKeyedDescription<TskDataSkinCheckListBox, TskDataSkinListBox> {
public:
    using TskKeyedDescription::TskKeyedDescription;
    static const TSkinKeys<TskDataSkinCheckListBox>& OwnKeys();

    TRect checkimagerect, itemcheckrect, uncheckimagerect;
};

