#include "skin/controls/SkinPageControl.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

constexpr int kPlainCloseButtonSize = 14;

void PublishSkinPageControl(TPublisher<TskSkinPageControl>& p)
{
    using C = TskSkinPageControl;
    RegisterEnum<TskButtonLayout>(L"TskButtonLayout", {L"blGlyphLeft", L"blGlyphRight", L"blGlyphTop", L"blGlyphBottom"});
    p.Property(L"Images", L"TCustomImageList", &C::Images, &C::SetImages)
        .Property(L"TabExtededDraw", L"Boolean", &C::TabExtededDraw, &C::SetTabExtededDraw)
        .Property(L"TabMargin", L"Integer", &C::TabMargin, &C::SetTabMargin)
        .Property(L"TabSpacing", L"Integer", &C::TabSpacing, &C::SetTabSpacing)
        .Property(L"TabLayout", L"TskButtonLayout", &C::TabLayout, &C::SetTabLayout)
        .Property(L"TextInHorizontal", L"Boolean", &C::TextInHorizontal, &C::SetTextInHorizontal)
        .Property(L"TabsInCenter", L"Boolean", &C::TabsInCenter, &C::SetTabsInCenter)
        .Property(L"FreeOnClose", L"Boolean", &C::FreeOnClose, &C::SetFreeOnClose)
        .Property(L"ShowCloseButtons", L"Boolean", &C::ShowCloseButtons, &C::SetShowCloseButtons)
        .Property(L"TabsBGTransparent", L"Boolean", &C::TabsBGTransparent, &C::SetTabsBGTransparent)
        .Property(L"DefaultFont", L"TFont", &C::DefaultFont, &C::SetDefaultFont)
        .Property(L"UseSkinFont", L"Boolean", &C::UseSkinFont, &C::SetUseSkinFont)
        .Property(L"DefaultItemHeight", L"Integer", &C::DefaultItemHeight, &C::SetDefaultItemHeight)
        .Property(L"SkinData", L"TskSkinData", &C::SkinData, &C::SetSkinData)
        .Property(L"SkinDataName", L"string", &C::SkinDataName, &C::SetSkinDataName)
        .Property(L"OnClose", L"TskCloseEvent", &C::OnClose, &C::OnClose)
        .Property(L"OnAfterClose", L"TNotifyEvent", &C::OnAfterClose, &C::OnAfterClose)
        .Property(L"OnDrawSkinTab", L"TskDrawSkinTabEvent", &C::OnDrawSkinTab, &C::OnDrawSkinTab);
}

void SetPlainFont(TFont* font)
{
    font->SetName(L"Arial");
    font->SetHeight(14);
    font->SetStyle({});
    font->SetColor(clBtnText);
}

// r, or the fall-back when the skin leaves r empty.
TRect OrFallback(const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; }

}  // namespace

void TskTabSkin::CopyEntry(const TskDataSkinTabControl& entry, TBitmap* picture)
{
    static_cast<TskSkinFontKeys&>(*this) = entry;
    Picture = picture;
    SkinRect = entry.skinrect;
    ClientRect = entry.clientrect;
    TabRect = entry.tabrect;
    ActiveTabRect = OrFallback(entry.activetabrect, TabRect);
    FocusTabRect = OrFallback(entry.focustabrect, ActiveTabRect);
    MouseInTabRect = entry.mouseintabrect;
    TabsBGRect = entry.tabsbgrect;
    LTPoint = entry.lefttoppoint;
    RTPoint = entry.righttoppoint;
    LBPoint = entry.leftbottompoint;
    RBPoint = entry.rightbottompoint;
    TabLeftOffset = entry.tableftoffset;
    TabRightOffset = entry.tabrightoffset;
    ActiveFontColor = entry.activefontcolor;
    FocusFontColor = entry.focusfontcolor;
    MouseInFontColor = entry.mouseinfontcolor;
    UpDown = entry.updown;
    BGPictureIndex = entry.bgpictureindex;
    TabStretchEffect = entry.tabstretcheffect;
    ShowFocus = entry.showfocus;
    FocusOffsetX = entry.focusoffsetx;
    FocusOffsetY = entry.focusoffsety;
    LeftStretch = entry.leftstretch;
    TopStretch = entry.topstretch;
    RightStretch = entry.rightstretch;
    BottomStretch = entry.bottomstretch;
    StretchEffect = entry.stretcheffect;
    StretchType = static_cast<int>(entry.stretchtype);
    CloseButtonRect = entry.closebuttonrect;
    CloseButtonActiveRect = OrFallback(entry.closebuttonactiverect, CloseButtonRect);
    CloseButtonDownRect = OrFallback(entry.closebuttondownrect, CloseButtonActiveRect);
    ButtonTransparent = entry.buttontransparent;
    ButtonTransparentColor = entry.buttontransparentcolor;
}

int TskTabSkin::ActiveGrow() const { return RectHeight(ActiveTabRect) - RectHeight(TabRect); }

void TskTabSkin::CopyClientPart(TBitmap* into) const
{
    const TRect part = OffsetRect(ClientRect, SkinRect.Left, SkinRect.Top);
    into->SetPixelFormat(pf24bit);
    into->SetSize(std::max(0, RectWidth(part)), std::max(0, RectHeight(part)));
    if (!into->Empty() && Picture)
        into->Canvas()->CopyRect({0, 0, into->Width(), into->Height()}, Picture->Canvas(), ToRECT(part));
}

TskSkinPageControl::TskSkinPageControl(TComponent* owner)
    : TPageControl(owner), m_tabImages(std::make_unique<TCustomImageList>(nullptr)),
      m_defaultFont(std::make_unique<TFont>()), m_canvas(std::make_unique<TControlCanvas>(this))
{
    PublishProperties<TskSkinPageControl, TPageControl>(&PublishSkinPageControl);
    SetPlainFont(Font());
    SetPlainFont(m_defaultFont.get());
    m_tabImages->SetWidth(1);
    m_tabImages->SetHeight(1);
    TPageControl::SetImages(m_tabImages.get());
}

TskSkinPageControl::~TskSkinPageControl()
{
    BeginDestroy();
    m_scroller.reset();
    TPageControl::SetImages(nullptr);
    SetComponentReference<TskSkinData>(this, m_skinData, nullptr);
    SetComponentReference<TCustomImageList>(this, m_userImages, nullptr);
}

bool TskSkinPageControl::Designing() const { return ComponentState().Contains(csDesigning); }

TskSkinCustomTabSheet* TskSkinPageControl::SkinPage(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        return nullptr;
    return dynamic_cast<TskSkinCustomTabSheet*>(Pages(pageIndex));
}

// ---- skin ---------------------------------------------------------------------------------------

void TskSkinPageControl::LoadSkinEntry()
{
    m_skinIndex = -1;
    const int index = SkinEntryIndexOf(m_skinData, m_skinDataName);
    auto* entry = dynamic_cast<TskDataSkinTabControl*>(SkinEntryAt(m_skinData, index));
    // An entry of another kind, or one without a picture, leaves the plain look: the skinned one is
    // made of the picture's pieces.
    TBitmap* picture = entry ? SkinPictureAt(m_skinData, entry->pictureindex) : nullptr;
    if (!entry || !picture || IsNullRect(entry->skinrect) || IsNullRect(entry->tabrect))
        return;
    m_skinIndex = index;
    m_skin.CopyEntry(*entry, picture);
}

int TskSkinPageControl::GetCloseButtonSize() const
{
    if (!Skinned() || IsNullRect(m_skin.CloseButtonRect))
        return kPlainCloseButtonSize;
    return RectWidth(m_skin.CloseButtonRect);
}

void TskSkinPageControl::UpdateTabImageRoom()
{
    // Worked out whole each time rather than grown and shrunk, so that a change of the tabs' side
    // moves the room to the other axis instead of leaving it on the old one.
    const bool sideTabs = TabSide() == tsdLeft || TabSide() == tsdRight;
    int room = m_showCloseButtons ? m_closeButtonSize : 0;
    if (m_userImages)
        room += sideTabs ? m_userImages->Height() : m_userImages->Width();
    // Side tabs take their length from the list's height on Windows and from its width under Wine;
    // their thickness is the item size we set, so both grow.
    const int width = 1 + room;
    const int height = sideTabs ? 1 + room : 1;
    if (width == m_tabImages->Width() && height == m_tabImages->Height())
        return;
    m_tabImages->SetWidth(width);
    m_tabImages->SetHeight(height);
    // A new size makes a new native list: the system control must be given it again to measure by.
    TPageControl::SetImages(nullptr);
    TPageControl::SetImages(m_tabImages.get());
}

void TskSkinPageControl::ApplyItemSize(int skinnedHeight)
{
    SetItemSize(TabWidth(), TabHeight() > 0 ? TabHeight() : skinnedHeight);
}

void TskSkinPageControl::ApplySkin()
{
    LoadSkinEntry();
    m_closeButtonSize = GetCloseButtonSize();
    UpdateTabImageRoom();
    if (!Skinned()) {
        Font()->Assign(m_defaultFont.get());
        Font()->SetCharset(SkinTextCharset(m_skinData, m_defaultFont->Charset()));
        ApplyItemSize(m_defaultItemHeight);
    } else {
        if (m_useSkinFont) {
            Font()->SetName(m_skin.fontname);
            Font()->SetHeight(m_skin.fontheight);
            Font()->SetStyle(m_skin.fontstyle);
        } else {
            Font()->Assign(m_defaultFont.get());
        }
        Font()->SetCharset(SkinTextCharset(m_skinData, m_defaultFont->Charset()));
        Font()->SetColor(static_cast<TColor>(m_skin.fontcolor));
        ApplyItemSize(RectHeight(m_skin.TabRect));
    }
    // The scroller is made again in the new skin, or made now that the new font's tabs no longer fit.
    m_scroller.reset();
    if (!MultiLine() && !Designing())
        UpdateScroller();
    SyncScroller();
    Realign();
    if (ActivePage())
        ActivePage()->Repaint();
}

void TskSkinPageControl::SetSkinData(TskSkinData* value)
{
    SetComponentReference(this, m_skinData, value);
    if (value && !value->Empty() && !Designing())
        ApplySkin();
}

void TskSkinPageControl::Loaded()
{
    TPageControl::Loaded();
    if (!Skinned()) {
        ApplyItemSize(m_defaultItemHeight);
        SyncScroller();
        Realign();
    }
}

void TskSkinPageControl::CreateWnd()
{
    TPageControl::CreateWnd();
    UpdateTabImageRoom();
    // A new window (another tab position or style) has the system's item size until told ours.
    ApplyItemSize(Skinned() ? RectHeight(m_skin.TabRect) : m_defaultItemHeight);
}

void TskSkinPageControl::TabsChanged()
{
    // New or renamed tabs may fit where the old did not, or no longer fit: a window made afresh gets
    // its size before its tabs, so this is where its tabs are first measured.
    if (!MultiLine() && !Designing())
        UpdateScroller();
}

void TskSkinPageControl::Notification(TComponent* component, TOperation operation)
{
    TPageControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_userImages)
        SetImages(nullptr);
}

// ---- properties ---------------------------------------------------------------------------------

void TskSkinPageControl::SetImages(TCustomImageList* images)
{
    if (images == m_userImages)
        return;
    SetComponentReference(this, m_userImages, images);
    UpdateTabImageRoom();
    Invalidate();
}

void TskSkinPageControl::SetTabExtededDraw(bool value)
{
    m_tabExtededDraw = value;
    Invalidate();
}

void TskSkinPageControl::SetTabMargin(int value)
{
    if (value < -1 || value == m_tabMargin)
        return;
    m_tabMargin = value;
    Repaint();
}

void TskSkinPageControl::SetTabSpacing(int value)
{
    if (value == m_tabSpacing)
        return;
    m_tabSpacing = value;
    Repaint();
}

void TskSkinPageControl::SetTabLayout(TskButtonLayout value)
{
    if (value == m_tabLayout)
        return;
    m_tabLayout = value;
    Repaint();
}

void TskSkinPageControl::SetTextInHorizontal(bool value)
{
    m_textInHorizontal = value;
    Invalidate();
}

void TskSkinPageControl::SetTabsInCenter(bool value)
{
    if (TabWidth() == 0) {
        m_tabsInCenter = false;
        return;
    }
    m_tabsInCenter = value;
    if (value) {
        SetTabPosition(tpTop);
        SetMultiLine(false);
        m_tabsBGTransparent = true;
    }
    Invalidate();
}

void TskSkinPageControl::SetShowCloseButtons(bool value)
{
    if (value != m_showCloseButtons) {
        m_showCloseButtons = value;
        m_closeButtonSize = GetCloseButtonSize();
        UpdateTabImageRoom();
    }
    Invalidate();
}

void TskSkinPageControl::SetTabsBGTransparent(bool value)
{
    if (value == m_tabsBGTransparent)
        return;
    m_tabsBGTransparent = value;
    Invalidate();
}

void TskSkinPageControl::SetDefaultFont(TFont* value) { m_defaultFont->Assign(value); }

void TskSkinPageControl::SetDefaultItemHeight(int value)
{
    m_defaultItemHeight = value;
    if (!Skinned()) {
        ApplyItemSize(value);
        SyncScroller();
        Realign();
    }
}
