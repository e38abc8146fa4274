// The key tables of the control descriptions, in the order each class reads its keys.
#include "skin/files/SkinControlDescriptions.h"

const TSkinKeys<TskDataSkinSlider>& TskDataSkinSlider::OwnKeys()
{
    using C = TskDataSkinSlider;
    static const TSkinKeys<C> keys{
        {L"bgcolor", &C::bgcolor}, {L"hrulerrect", &C::hrulerrect}, {L"hthumbrect", &C::hthumbrect},
        {L"vrulerrect", &C::vrulerrect}, {L"vthumbrect", &C::vthumbrect}, {L"edgesize", &C::edgesize},
        {L"pointscolor", &C::pointscolor}};
    return keys;
}

const TSkinKeys<TskDataSkinBevel>& TskDataSkinBevel::OwnKeys()
{
    using C = TskDataSkinBevel;
    static const TSkinKeys<C> keys{
        {L"lightcolor", &C::lightcolor}, {L"darkcolor", &C::darkcolor}};
    return keys;
}

const TSkinKeys<TskDataSkinPanelControl>& TskDataSkinPanelControl::OwnKeys()
{
    using C = TskDataSkinPanelControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"bgpictureindex", &C::bgpictureindex, -1}, {L"captionrect", &C::captionrect},
         {L"alignment", &C::alignment}},
        FontGroup<C>(),
        {{L"checkimagerect", &C::checkimagerect}, {L"uncheckimagerect", &C::uncheckimagerect},
         {L"markframerect", &C::markframerect}, {L"framerect", &C::framerect},
         {L"frametextrect", &C::frametextrect}, {L"frameleftoffset", &C::frameleftoffset},
         {L"framerightoffset", &C::framerightoffset}, {L"gripperrect", &C::gripperrect},
         {L"grippertransparent", &C::grippertransparent},
         {L"grippertransparentcolor", &C::grippertransparentcolor}}});
    return keys;
}

const TSkinKeys<TskDataSkinExPanelControl>& TskDataSkinExPanelControl::OwnKeys()
{
    using C = TskDataSkinExPanelControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"rollhskinrect", &C::rollhskinrect}, {L"rollvskinrect", &C::rollvskinrect},
         {L"rollleftoffset", &C::rollleftoffset}, {L"rollrightoffset", &C::rollrightoffset},
         {L"rolltopoffset", &C::rolltopoffset}, {L"rollbottomoffset", &C::rollbottomoffset},
         {L"rollvcaptionrect", &C::rollvcaptionrect}, {L"rollhcaptionrect", &C::rollhcaptionrect},
         {L"closebuttonrect", &C::closebuttonrect}, {L"closebuttonactiverect", &C::closebuttonactiverect},
         {L"closebuttondownrect", &C::closebuttondownrect}, {L"hrollbuttonrect", &C::hrollbuttonrect},
         {L"hrollbuttonactiverect", &C::hrollbuttonactiverect},
         {L"hrollbuttondownrect", &C::hrollbuttondownrect}, {L"hrestorebuttonrect", &C::hrestorebuttonrect},
         {L"hrestorebuttonactiverect", &C::hrestorebuttonactiverect},
         {L"hrestorebuttondownrect", &C::hrestorebuttondownrect}, {L"vrollbuttonrect", &C::vrollbuttonrect},
         {L"vrollbuttonactiverect", &C::vrollbuttonactiverect},
         {L"vrollbuttondownrect", &C::vrollbuttondownrect}, {L"vrestorebuttonrect", &C::vrestorebuttonrect},
         {L"vrestorebuttonactiverect", &C::vrestorebuttonactiverect},
         {L"vrestorebuttondownrect", &C::vrestorebuttondownrect}, {L"captionrect", &C::captionrect}},
        FontGroup<C>(),
        {{L"buttonstransparent", &C::buttonstransparent},
         {L"buttonstransparentcolor", &C::buttonstransparentcolor}}});
    return keys;
}

const TSkinKeys<TskDataSkinMenuButtonControl>& TskDataSkinMenuButtonControl::OwnKeys()
{
    using C = TskDataSkinMenuButtonControl;
    static const TSkinKeys<C> keys{
        {L"trackbuttonrect", &C::trackbuttonrect}};
    return keys;
}

const TSkinKeys<TskDataSkinButtonControl>& TskDataSkinButtonControl::OwnKeys()
{
    using C = TskDataSkinButtonControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"disabledfontcolor", &C::disabledfontcolor},
         {L"downfontcolor", &C::downfontcolor}, {L"morphing", &C::morphing}, {L"morphkind", &C::morphkind},
         {L"activeskinrect", &C::activeskinrect}, {L"downskinrect", &C::downskinrect},
         {L"focusedskinrect", &C::focusedskinrect}, {L"disabledskinrect", &C::disabledskinrect}},
        AnimationGroup<C>(),
        {{L"showfocus", &C::showfocus}, {L"menumarkerflatrect", &C::menumarkerflatrect},
         {L"menumarkerrect", &C::menumarkerrect}, {L"menumarkeractiverect", &C::menumarkeractiverect},
         {L"menumarkerdownrect", &C::menumarkerdownrect},
         {L"menumarkertransparentcolor", &C::menumarkertransparentcolor}},
        GlowGroup<C>()});
    return keys;
}

const TSkinKeys<TskDataSkinCheckRadioControl>& TskDataSkinCheckRadioControl::OwnKeys()
{
    using C = TskDataSkinCheckRadioControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"unenabledfontcolor", &C::unenabledfontcolor},
         {L"framefontcolor", &C::framefontcolor}, {L"morphing", &C::morphing}, {L"morphkind", &C::morphkind},
         {L"activeskinrect", &C::activeskinrect}, {L"checkimagearea", &C::checkimagearea},
         {L"textarea", &C::textarea}, {L"checkimagerect", &C::checkimagerect},
         {L"uncheckimagerect", &C::uncheckimagerect}, {L"activecheckimagerect", &C::activecheckimagerect},
         {L"activeuncheckimagerect", &C::activeuncheckimagerect},
         {L"unenabledcheckimagerect", &C::unenabledcheckimagerect},
         {L"unenableduncheckimagerect", &C::unenableduncheckimagerect},
         {L"grayedcheckimagerect", &C::grayedcheckimagerect},
         {L"activegrayedcheckimagerect", &C::activegrayedcheckimagerect}}});
    return keys;
}

const TSkinKeys<TskDataSkinGaugeControl>& TskDataSkinGaugeControl::OwnKeys()
{
    using C = TskDataSkinGaugeControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"progressarea", &C::progressarea}, {L"progressrect", &C::progressrect},
         {L"beginoffset", &C::beginoffset}, {L"endoffset", &C::endoffset}, {L"vertical", &C::vertical}},
        FontGroup<C>(),
        {{L"progresstransparent", &C::progresstransparent},
         {L"progresstransparentcolor", &C::progresstransparentcolor},
         {L"progressstretch", &C::progressstretch}, {L"animationskinrect", &C::animationskinrect},
         {L"animationcountframes", &C::animationcountframes},
         {L"animationtimerinterval", &C::animationtimerinterval},
         {L"progressanimationskinrect", &C::progressanimationskinrect},
         {L"progressanimationcountframes", &C::progressanimationcountframes},
         {L"progressanimationtimerinterval", &C::progressanimationtimerinterval},
         {L"animationbeginoffset", &C::animationbeginoffset}, {L"animationendoffset", &C::animationendoffset}}});
    return keys;
}

const TSkinKeys<TskDataSkinSplitterControl>& TskDataSkinSplitterControl::OwnKeys()
{
    using C = TskDataSkinSplitterControl;
    static const TSkinKeys<C> keys{
        {L"gripperrect", &C::gripperrect}, {L"grippertransparent", &C::grippertransparent},
        {L"grippertransparentcolor", &C::grippertransparentcolor}};
    return keys;
}

const TSkinKeys<TskDataSkinTrackBarControl>& TskDataSkinTrackBarControl::OwnKeys()
{
    using C = TskDataSkinTrackBarControl;
    static const TSkinKeys<C> keys{
        {L"activeskinrect", &C::activeskinrect}, {L"trackarea", &C::trackarea},
        {L"buttonrect", &C::buttonrect}, {L"activebuttonrect", &C::activebuttonrect},
        {L"vertical", &C::vertical}, {L"buttontransparent", &C::buttontransparent},
        {L"buttontransparentcolor", &C::buttontransparentcolor}};
    return keys;
}

const TSkinKeys<TskDataSkinLabelControl>& TskDataSkinLabelControl::OwnKeys()
{
    using C = TskDataSkinLabelControl;
    static const TSkinKeys<C> keys = FontGroup<C>();
    return keys;
}

const TSkinKeys<TskDataSkinStdLabelControl>& TskDataSkinStdLabelControl::OwnKeys()
{
    using C = TskDataSkinStdLabelControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor, 16711680}}});
    return keys;
}

const TSkinKeys<TskDataSkinBitLabelControl>& TskDataSkinBitLabelControl::OwnKeys()
{
    using C = TskDataSkinBitLabelControl;
    static const TSkinKeys<C> keys{
        {L"skintextrect", &C::skintextrect}, {L"symbolwidth", &C::symbolwidth},
        {L"symbolheight", &C::symbolheight}, {L"symbols", &C::symbols}};
    return keys;
}

const TSkinKeys<TskDataSkinFrameRegulator>& TskDataSkinFrameRegulator::OwnKeys()
{
    using C = TskDataSkinFrameRegulator;
    static const TSkinKeys<C> keys{
        {L"kind", &C::kind}};
    return keys;
}

const TSkinKeys<TskDataSkinFrameGauge>& TskDataSkinFrameGauge::OwnKeys()
{
    using C = TskDataSkinFrameGauge;
    static const TSkinKeys<C> keys;
    return keys;
}

const TSkinKeys<TskDataSkinAnimateControl>& TskDataSkinAnimateControl::OwnKeys()
{
    using C = TskDataSkinAnimateControl;
    static const TSkinKeys<C> keys;
    return keys;
}

const TSkinKeys<TskDataSkinUpDownControl>& TskDataSkinUpDownControl::OwnKeys()
{
    using C = TskDataSkinUpDownControl;
    static const TSkinKeys<C> keys = ButtonRectGroup<C>();
    return keys;
}

const TSkinKeys<TskDataSkinSwitchControl>& TskDataSkinSwitchControl::OwnKeys()
{
    using C = TskDataSkinSwitchControl;
    static const TSkinKeys<C> keys;
    return keys;
}

const TSkinKeys<TskDataSkinGridControl>& TskDataSkinGridControl::OwnKeys()
{
    using C = TskDataSkinGridControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"fixedcellrect", &C::fixedcellrect}, {L"selectcellrect", &C::selectcellrect},
         {L"focuscellrect", &C::focuscellrect}, {L"fixedcellleftoffset", &C::fixedcellleftoffset},
         {L"fixedcellrightoffset", &C::fixedcellrightoffset}, {L"fixedcelltextrect", &C::fixedcelltextrect},
         {L"cellleftoffset", &C::cellleftoffset}, {L"cellrightoffset", &C::cellrightoffset},
         {L"celltextrect", &C::celltextrect}, {L"linescolor", &C::linescolor}, {L"bgcolor", &C::bgcolor},
         {L"bgpictureindex", &C::bgpictureindex, -1}},
        FontGroup<C>(),
        {{L"selectfontcolor", &C::selectfontcolor}, {L"focusfontcolor", &C::focusfontcolor},
         {L"fixedfontname", &C::fixedfontname, 0, L"Arial"}, {L"fixedfontheight", &C::fixedfontheight, 14},
         {L"fixedfontstyle", &C::fixedfontstyle}, {L"fixedfontcolor", &C::fixedfontcolor},
         {L"cellstretcheffect", &C::cellstretcheffect},
         {L"fixedcellstretcheffect", &C::fixedcellstretcheffect}, {L"showfocus", &C::showfocus}}});
    return keys;
}

const TSkinKeys<TskDataSkinTabControl>& TskDataSkinTabControl::OwnKeys()
{
    using C = TskDataSkinTabControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"tabrect", &C::tabrect}, {L"activetabrect", &C::activetabrect},
         {L"focustabrect", &C::focustabrect}, {L"mouseintabrect", &C::mouseintabrect},
         {L"clientrect", &C::clientrect}, {L"bgpictureindex", &C::bgpictureindex, -1},
         {L"lefttoppoint", &C::lefttoppoint}, {L"righttoppoint", &C::righttoppoint},
         {L"leftbottompoint", &C::leftbottompoint}, {L"rightbottompoint", &C::rightbottompoint},
         {L"tableftoffset", &C::tableftoffset}, {L"tabrightoffset", &C::tabrightoffset},
         {L"tabsbgrect", &C::tabsbgrect}, {L"tabstretcheffect", &C::tabstretcheffect},
         {L"leftstretch", &C::leftstretch}, {L"topstretch", &C::topstretch},
         {L"rightstretch", &C::rightstretch}, {L"bottomstretch", &C::bottomstretch},
         {L"stretcheffect", &C::stretcheffect}, {L"stretchtype", &C::stretchtype}},
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"focusfontcolor", &C::focusfontcolor},
         {L"mouseinfontcolor", &C::mouseinfontcolor}, {L"updown", &C::updown}, {L"showfocus", &C::showfocus},
         {L"focusoffsetx", &C::focusoffsetx}, {L"focusoffsety", &C::focusoffsety},
         {L"closebuttonrect", &C::closebuttonrect}, {L"closebuttonactiverect", &C::closebuttonactiverect},
         {L"closebuttondownrect", &C::closebuttondownrect}, {L"buttontransparent", &C::buttontransparent},
         {L"buttontransparentcolor", &C::buttontransparentcolor}}});
    return keys;
}

const TSkinKeys<TskDataSkinMainMenuBar>& TskDataSkinMainMenuBar::OwnKeys()
{
    using C = TskDataSkinMainMenuBar;
    static const TSkinKeys<C> keys{
        {L"itemsrect", &C::itemsrect}, {L"menubaritem", &C::menubaritem}, {L"closebutton", &C::closebutton},
        {L"minbutton", &C::minbutton}, {L"maxbutton", &C::maxbutton}, {L"sysmenubutton", &C::sysmenubutton},
        {L"trackmarkcolor", &C::trackmarkcolor}, {L"trackmarkactivecolor", &C::trackmarkactivecolor},
        {L"stretcheffect", &C::stretcheffect}, {L"itemtransparent", &C::itemtransparent}};
    return keys;
}

const TSkinKeys<TskDataSkinControlBar>& TskDataSkinControlBar::OwnKeys()
{
    using C = TskDataSkinControlBar;
    static const TSkinKeys<C> keys{
        {L"itemrect", &C::itemrect}, {L"bgpictureindex", &C::bgpictureindex, -1},
        {L"hgriprect", &C::hgriprect}, {L"vgriprect", &C::vgriprect}, {L"gripoffset1", &C::gripoffset1},
        {L"gripoffset2", &C::gripoffset2}, {L"itemstretcheffect", &C::itemstretcheffect},
        {L"itemoffset1", &C::itemoffset1, 3}, {L"itemoffset2", &C::itemoffset2, 3},
        {L"itemtransparent", &C::itemtransparent}, {L"itemtransparentcolor", &C::itemtransparentcolor},
        {L"griptransparent", &C::griptransparent}, {L"griptransparentcolor", &C::griptransparentcolor}};
    return keys;
}

const TSkinKeys<TskDataSkinMemoControl>& TskDataSkinMemoControl::OwnKeys()
{
    using C = TskDataSkinMemoControl;
    static const TSkinKeys<C> keys{
        {L"bgcolor", &C::bgcolor}, {L"activebgcolor", &C::activebgcolor}};
    return keys;
}

const TSkinKeys<TskDataSkinEditControl>& TskDataSkinEditControl::OwnKeys()
{
    using C = TskDataSkinEditControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"activeskinrect", &C::activeskinrect}},
        FontGroup<C>(),
        {{L"disabledfontcolor", &C::disabledfontcolor}, {L"activefontcolor", &C::activefontcolor},
         {L"buttonrect", &C::buttonrect}, {L"activebuttonrect", &C::activebuttonrect},
         {L"downbuttonrect", &C::downbuttonrect}, {L"unenabledbuttonrect", &C::unenabledbuttonrect}}});
    return keys;
}

const TSkinKeys<TskDataSkinCheckListBox>& TskDataSkinCheckListBox::OwnKeys()
{
    using C = TskDataSkinCheckListBox;
    static const TSkinKeys<C> keys{
        {L"checkimagerect", &C::checkimagerect}, {L"itemcheckrect", &C::itemcheckrect},
        {L"uncheckimagerect", &C::uncheckimagerect}};
    return keys;
}

const TSkinKeys<TskDataSkinListBox>& TskDataSkinListBox::OwnKeys()
{
    using C = TskDataSkinListBox;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"itemrect", &C::itemrect}, {L"activeitemrect", &C::activeitemrect},
         {L"focusitemrect", &C::focusitemrect}, {L"itemleftoffset", &C::itemleftoffset},
         {L"itemrightoffset", &C::itemrightoffset}, {L"itemtextrect", &C::itemtextrect}},
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"focusfontcolor", &C::focusfontcolor},
         {L"captionrect", &C::captionrect}, {L"captionfontname", &C::captionfontname, 0, L"Arial"},
         {L"captionfontheight", &C::captionfontheight, 14}, {L"captionfontstyle", &C::captionfontstyle},
         {L"captionfontcolor", &C::captionfontcolor}},
        ButtonRectGroup<C>(),
        {{L"checkbuttonrect", &C::checkbuttonrect}, {L"activecheckbuttonrect", &C::activecheckbuttonrect},
         {L"downcheckbuttonrect", &C::downcheckbuttonrect},
         {L"vscrollbarname", &C::vscrollbarname, 0, L"vscrollbar"},
         {L"hscrollbarname", &C::hscrollbarname, 0, L"hscrollbar"},
         {L"bothhscrollbarname", &C::bothhscrollbarname, 0, L"bothhscrollbar"}, {L"showfocus", &C::showfocus},
         {L"disabledbuttonsrect", &C::disabledbuttonsrect}, {L"buttonsarea", &C::buttonsarea}}});
    return keys;
}

const TSkinKeys<TskDataSkinComboBox>& TskDataSkinComboBox::OwnKeys()
{
    using C = TskDataSkinComboBox;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"activeskinrect", &C::activeskinrect}, {L"itemrect", &C::itemrect},
         {L"activeitemrect", &C::activeitemrect}, {L"focusitemrect", &C::focusitemrect},
         {L"itemleftoffset", &C::itemleftoffset}, {L"itemrightoffset", &C::itemrightoffset},
         {L"itemtextrect", &C::itemtextrect}},
        FontGroup<C>(),
        {{L"focusfontcolor", &C::focusfontcolor}, {L"activefontcolor", &C::activefontcolor},
         {L"listboxname", &C::listboxname}, {L"buttonrect", &C::buttonrect},
         {L"activebuttonrect", &C::activebuttonrect}, {L"downbuttonrect", &C::downbuttonrect},
         {L"unenabledbuttonrect", &C::unenabledbuttonrect}, {L"itemstretcheffect", &C::itemstretcheffect},
         {L"focusitemstretcheffect", &C::focusitemstretcheffect}, {L"showfocus", &C::showfocus}}});
    return keys;
}

const TSkinKeys<TskDataSkinScrollBarControl>& TskDataSkinScrollBarControl::OwnKeys()
{
    using C = TskDataSkinScrollBarControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"trackarea", &C::trackarea}},
        ButtonRectGroup<C>(),
        {{L"thumbrect", &C::thumbrect}, {L"activethumbrect", &C::activethumbrect},
         {L"downthumbrect", &C::downthumbrect}, {L"thumboffset1", &C::thumboffset1},
         {L"thumboffset2", &C::thumboffset2}, {L"thumbtransparent", &C::thumbtransparent},
         {L"thumbtransparentcolor", &C::thumbtransparentcolor},
         {L"thumbstretcheffect", &C::thumbstretcheffect}, {L"thumbminsize", &C::thumbminsize},
         {L"thumbminpagesize", &C::thumbminpagesize}, {L"glyphrect", &C::glyphrect},
         {L"activeglyphrect", &C::activeglyphrect}, {L"downglyphrect", &C::downglyphrect},
         {L"glyphtransparent", &C::glyphtransparent}, {L"glyphtransparentcolor", &C::glyphtransparentcolor}}});
    return keys;
}

const TSkinKeys<TskDataSkinSpinEditControl>& TskDataSkinSpinEditControl::OwnKeys()
{
    using C = TskDataSkinSpinEditControl;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        {{L"activeskinrect", &C::activeskinrect}},
        FontGroup<C>(),
        {{L"activefontcolor", &C::activefontcolor}, {L"disabledfontcolor", &C::disabledfontcolor}},
        ButtonRectGroup<C>()});
    return keys;
}

const TSkinKeys<TskDataSkinScrollBoxControl>& TskDataSkinScrollBoxControl::OwnKeys()
{
    using C = TskDataSkinScrollBoxControl;
    static const TSkinKeys<C> keys{
        {L"bgpictureindex", &C::bgpictureindex, -1}};
    return keys;
}

const TSkinKeys<TskDataSkinTreeView>& TskDataSkinTreeView::OwnKeys()
{
    using C = TskDataSkinTreeView;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        FontGroup<C>(),
        {{L"bgcolor", &C::bgcolor}}});
    return keys;
}

const TSkinKeys<TskDataSkinListView>& TskDataSkinListView::OwnKeys()
{
    using C = TskDataSkinListView;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        FontGroup<C>(),
        {{L"bgcolor", &C::bgcolor}}});
    return keys;
}

const TSkinKeys<TskDataSkinRichEdit>& TskDataSkinRichEdit::OwnKeys()
{
    using C = TskDataSkinRichEdit;
    static const TSkinKeys<C> keys = JoinKeys<C>({
        FontGroup<C>(),
        {{L"bgcolor", &C::bgcolor}}});
    return keys;
}

