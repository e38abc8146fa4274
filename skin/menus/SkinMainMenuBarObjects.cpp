#include "skin/menus/SkinMainMenuBarObjects.h"

#include "skin/menus/SkinMainMenuBar.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/menus/SkinMenuBarGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectGeometry.h"
#include "skin/form/SkinObjectImages.h"
#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMenu.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Label.h"
#include "toolkit/graphics/MeasuringCanvas.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/graphics/Pen.h"

#include <algorithm>

namespace {

bool Given(const TRect& r) { return !IsNullRect(r); }

// The plain look of a bar object: a dark frame round a face that shows hover and press.
void DrawPlainFace(TCanvas* canvas, const TRect& r, bool pressed, bool hot)
{
    if (pressed || hot) {
        canvas->Brush()->SetColor(static_cast<TColor>(0x800000));
        canvas->FillRect({r.Left, r.Top, r.Right, r.Bottom});
        canvas->Brush()->SetColor(static_cast<TColor>(pressed ? 0xB59385 : 0xD2BDB6));
        canvas->FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
    } else {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect({r.Left, r.Top, r.Right, r.Bottom});
    }
}

}  // namespace

// ---- the base ---------------------------------------------------------------------------------------

TskMenuBarObject::TskMenuBarObject(TskSkinMainMenuBar* bar, TskDataSkinObject* data) : m_bar(bar)
{
    if (!data)
        return;
    IDName = data->IDName;
    SkinRect = data->skinrect;
    ActiveSkinRect = data->activeskinrect;
    DownRect = ActiveSkinRect;
    Morphing = data->morphing;
    MorphKind = data->morphkind;
    ObjectRect = SkinRect;
    if (TskSkinData* skin = bar->SkinData())
        m_picture = skin->ActivePicture(data->activepictureindex);
}

bool TskMenuBarObject::CanMorph() const { return Morphing && m_bar->SkinData() && m_bar->SkinData()->EnableSkinEffects(); }

bool TskMenuBarObject::MorphInProgress() const { return CanMorph() && m_morphFactor > 0 && m_morphFactor < 1; }

void TskMenuBarObject::ReDraw()
{
    if (CanMorph())
        m_bar->StartMorphTimer();
    else
        m_bar->RedrawItem(this);
}

void TskMenuBarObject::MouseEnter()
{
    MouseIn = true;
    Active = true;
    ReDraw();
}

void TskMenuBarObject::MouseLeave()
{
    MouseIn = false;
    Active = false;
    ReDraw();
}

bool TskMenuBarObject::IsMorphing() const
{
    if (Down && Given(DownRect))
        return false;
    return MorphUnfinished(m_morphFactor, Active);
}

void TskMenuBarObject::SetMorphFactor(double factor) { m_morphFactor = std::clamp(factor, 0.0, 1.0); }

void TskMenuBarObject::DoMorph()
{
    SetMorphFactor(NextMorphFactor(m_morphFactor, Active));
    m_bar->RedrawItem(this);
}

// ---- the MDI child buttons ----------------------------------------------------------------------------

TskSkinMainMenuBarButton::TskSkinMainMenuBarButton(TskSkinMainMenuBar* bar, TskDataSkinObject* data, TStdCommand kind)
    : TskMenuBarObject(bar, data), Command(kind)
{
    auto* button = dynamic_cast<TskDataSkinStdButton*>(data);
    SkinSupport = button != nullptr;
    if (!button)
        return;
    DownRect = button->downrect;
    // A description that names no command of its own leaves the button its kind's: a close command
    // kept by a minimize button would close the child.
    if (button->command != cmDefault)
        Command = button->command;
}

void TskSkinMainMenuBarButton::Draw(TCanvas* canvas)
{
    if (!SkinSupport || !m_picture) {
        DrawDefault(canvas);
        return;
    }
    const TPoint at{ObjectRect.Left, ObjectRect.Top};
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    TRect source = SkinRect;
    if (Down && MouseIn && Given(DownRect)) {
        source = DownRect;
    } else if (MorphInProgress() && Given(ActiveSkinRect)) {
        auto normal = PictureImage(m_picture, SkinRect, w, h);
        auto active = PictureImage(m_picture, ActiveSkinRect, w, h);
        if (normal && active)
            DrawMorphedImages(canvas, at, *normal, *active, MorphKind, m_morphFactor);
        return;
    } else if (Active && Given(ActiveSkinRect)) {
        source = ActiveSkinRect;
    }
    CopyPictureRect(canvas, ObjectRect, m_picture, source);
}

void TskSkinMainMenuBarButton::DrawDefault(TCanvas* canvas)
{
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto image = NewObjectImage(w, h);
    if (!image)
        return;
    TCanvas* c = image->Canvas();
    const bool pressed = Down && MouseIn;
    DrawPlainFace(c, {0, 0, w, h}, pressed, MouseIn);
    const int x = w / 2 - 5 + (pressed ? 1 : 0);
    const int y = pressed ? h / 2 - 3 : h / 2 - 4;
    const TColor colour = Enabled ? clBtnText : clBtnShadow;
    switch (Command) {
    case cmClose: DrawCloseImage(c, x, y, colour); break;
    case cmMaximize: DrawRestoreImage(c, x, y, colour); break;
    case cmMinimize: DrawMinimizeImage(c, x, y, colour); break;
    case cmSysMenu: DrawSysMenuImage(c, x, y, colour); break;
    default: break;
    }
    DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
}

void TskSkinMainMenuBarButton::MouseEnter()
{
    if (Command == cmSysMenu && Down) {
        MouseIn = Active = true;
        return;
    }
    if (Down && CanMorph()) {
        MouseIn = Active = true;
        m_bar->RedrawItem(this);
        return;
    }
    TskMenuBarObject::MouseEnter();
}

void TskSkinMainMenuBarButton::MouseLeave()
{
    if (Command == cmSysMenu && Down) {
        if (CanMorph())
            SetMorphFactor(1);
        MouseIn = Active = false;
        return;
    }
    if (Down && CanMorph()) {
        MouseIn = Active = false;
        m_bar->RedrawItem(this);
        return;
    }
    TskMenuBarObject::MouseLeave();
}

void TskSkinMainMenuBarButton::MouseDown(TMouseButton button, int, int)
{
    if (!Enabled || button != mbLeft || Down)
        return;
    Down = true;
    if (CanMorph() && Given(DownRect))
        SetMorphFactor(1);
    m_bar->RedrawItem(this);
    if (Command == cmSysMenu)
        ExecuteCommand();
}

void TskSkinMainMenuBarButton::MouseUp(TMouseButton button, int, int)
{
    if (!Enabled || button != mbLeft)
        return;
    if (Command != cmSysMenu) {
        Down = false;
        m_bar->RedrawItem(this);
        if (CanMorph())
            ReDraw();
    }
    if (Active && Command != cmSysMenu)
        ExecuteCommand();
}

void TskSkinMainMenuBarButton::DblClick()
{
    if (Command != cmSysMenu)
        return;
    TskSkinForm* child = GetMaximizedMDIChildSkinForm();
    if (!child)
        return;
    if (TskSkinFormMenus* menus = m_bar->FormMenus()) {
        menus->SkinMenu()->CloseAll();
        menus->MenuClosed();
    }
    child->Form()->Close();
}

void TskSkinMainMenuBarButton::ExecuteCommand()
{
    TskSkinForm* child = GetMaximizedMDIChildSkinForm();
    if (!child)
        return;
    switch (Command) {
    case cmClose: child->Form()->Close(); break;
    case cmMaximize: child->SetWindowState(wsNormal); break;
    case cmMinimize: child->SetWindowState(wsMinimized); break;
    case cmSysMenu: {
        m_bar->Invalidate();
        TSkinMenuPopup args;
        args.control = m_bar;
        args.item = child->GetSystemMenuItems();
        const POINT origin = m_bar->ClientToScreen({ObjectRect.Left, ObjectRect.Top});
        args.anchor = {origin.x, origin.y, origin.x + RectWidth(ObjectRect), origin.y + RectHeight(ObjectRect)};
        args.upward = m_bar->PopupToUp();
        if (TskSkinForm* host = m_bar->SkinForm())
            args.skinData = host->MenusSkinData() ? host->MenusSkinData() : host->SkinData();
        if (!m_bar->PopupMenu(args))
            ReleaseSysMenu(false);
        break;
    }
    default: break;
    }
}

void TskSkinMainMenuBarButton::ReleaseSysMenu(bool hot)
{
    if (!hot)
        MouseIn = Active = false;
    Down = false;
    ReDraw();
}

// ---- the items ------------------------------------------------------------------------------------

TskSkinMainMenuBarItem::TskSkinMainMenuBarItem(TskSkinMainMenuBar* bar, TskDataSkinMainMenuItem* data, TMenuItem* item)
    : TskMenuBarObject(bar, data), MenuItem(item)
{
    IDName = item->Name();
    Enabled = item->Enabled();
    m_savedEnabled = Enabled;
    SkinSupport = data != nullptr;
    if (!data)
        return;
    FontName = data->fontname;
    FontHeight = data->fontheight;
    FontStyle = data->fontstyle;
    UnEnabledFontColor = data->unenabledfontcolor;
    FontColor = data->fontcolor;
    ActiveFontColor = data->activefontcolor;
    DownFontColor = data->downfontcolor;
    TextRect = data->textrect;
    DownRect = Given(data->downrect) ? data->downrect : (Given(ActiveSkinRect) ? ActiveSkinRect : SkinRect);
    ItemLeftOffset = data->itemleftoffset;
    ItemRightOffset = data->itemrightoffset;
    StretchEffect = data->stretcheffect;
    AnimateSkinRect = data->animateskinrect;
    FrameCount = data->framecount;
    AnimateInterval = data->animateinterval;
    InActiveAnimation = data->inactiveanimation;
    if (!Given(ActiveSkinRect))
        Morphing = false;
}

bool TskSkinMainMenuBarItem::HasSubItems() const { return MenuItem && MenuItem->Count() > 0; }

bool TskSkinMainMenuBarItem::CanFrameAnimate() const
{
    TskSkinData* skin = m_bar->SkinData();
    return Given(AnimateSkinRect) && FrameCount > 0 && skin && !skin->Empty() && skin->EnableSkinEffects();
}

void TskSkinMainMenuBarItem::SetFits(bool fits)
{
    if (fits == m_fits)
        return;
    if (!fits) {
        m_savedEnabled = Enabled;
        Enabled = false;
    } else {
        Enabled = m_savedEnabled;
    }
    m_fits = fits;
}

void TskSkinMainMenuBarItem::SelectFont(TCanvas* canvas)
{
    m_bar->SelectItemFont(canvas, FontName, FontHeight, FontStyle, SkinSupport && m_bar->UseSkinFont());
}

int TskSkinMainMenuBarItem::TextWidth(TCanvas* canvas)
{
    SelectFont(canvas);
    RECT r{0, 0, 0, 0};
    DrawWideText(canvas, MenuItem ? MenuItem->Caption() : String(), r, DT_CALCRECT | DT_CENTER | DT_SINGLELINE);
    return r.right - r.left;
}

void TskSkinMainMenuBarItem::Layout()
{
    TMeasuringCanvas scratch;
    const TRect& area = m_bar->ItemsArea();
    int width, height;
    if (SkinSupport) {
        width = RectWidth(SkinRect) + TextRect.Left - TextRect.Right + TextWidth(&scratch) + 2;
        height = RectHeight(SkinRect);
    } else {
        width = TextWidth(&scratch) + 12;
        height = RectHeight(area);
    }
    int previousRight = 0;
    for (int i = 0; i < m_bar->ObjectCount(); ++i) {
        TskMenuBarObject* object = m_bar->Object(i);
        if (object == this)
            break;
        if (dynamic_cast<TskSkinMainMenuBarItem*>(object))
            previousRight = object->ObjectRect.Right;
    }
    const TskBarItemPlace place = PlaceBarItem(previousRight, area, width, height, m_bar->ScrollMenu());
    ObjectRect = place.Rect;
    SetFits(place.Fits);
}

TRect TskSkinMainMenuBarItem::FrameRect(int frame) const
{
    const TRect& a = AnimateSkinRect;
    if (RectHeight(a) > RectHeight(SkinRect)) {
        const int h = RectHeight(a) / FrameCount;
        return {a.Left, a.Top + (frame - 1) * h, a.Right, a.Top + frame * h};
    }
    const int w = RectWidth(a) / FrameCount;
    return {a.Left + (frame - 1) * w, a.Top, a.Left + frame * w, a.Bottom};
}

void TskSkinMainMenuBarItem::DrawText(TCanvas* c, bool textActive)
{
    if (!MenuItem)
        return;
    c->Brush()->SetStyle(bsClear);
    int color = UnEnabledFontColor;
    if (Down)
        color = DownFontColor;
    else if (textActive)
        color = ActiveFontColor;
    else if (MenuItem->Enabled())
        color = FontColor;
    const int textWidth = TextWidth(c) + 2;
    c->Font()->SetColor(static_cast<TColor>(color));
    RECT r{TextRect.Left, TextRect.Top, TextRect.Left + textWidth, TextRect.Bottom};
    if (MenuItem->OnDrawItem) {
        MenuItem->OnDrawItem(m_bar, c, r, textActive);
        return;
    }
    DrawWideText(c, MenuItem->Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

std::unique_ptr<TBitmap> TskSkinMainMenuBarItem::Image(const TRect& source, bool textActive)
{
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto image = NewObjectImage(w, h);
    if (!image)
        return image;
    TBitmap* barImage = m_bar->BarImage();
    if (m_bar->ItemTransparent() && source == SkinRect && barImage) {
        // The item lies on the bar: what the bar painted under it shows through.
        ::BitBlt(image->Canvas()->Handle(), 0, 0, w, h, barImage->Canvas()->Handle(), ObjectRect.Left, ObjectRect.Top, SRCCOPY);
    } else {
        CreateHSkinImage(ItemLeftOffset, ItemRightOffset, image.get(), m_picture, source, w, h, textActive && StretchEffect);
    }
    DrawText(image->Canvas(), textActive);
    return image;
}

void TskSkinMainMenuBarItem::DrawDefault(TCanvas* canvas)
{
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto image = NewObjectImage(w, h);
    if (!image)
        return;
    TCanvas* c = image->Canvas();
    DrawPlainFace(c, {0, 0, w, h}, Down, MouseIn);
    m_bar->SelectItemFont(c, String(), 0, {}, false);
    c->Font()->SetColor(MenuItem && MenuItem->Enabled() ? m_bar->DefItemFont()->Color() : clBtnShadow);
    c->Brush()->SetStyle(bsClear);
    RECT r{0, 0, w, h};
    if (Down)
        ::OffsetRect(&r, 1, 1);
    if (MenuItem && MenuItem->OnDrawItem)
        MenuItem->OnDrawItem(m_bar, c, r, Active || Down);
    else if (MenuItem)
        DrawWideText(c, MenuItem->Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
}

void TskSkinMainMenuBarItem::Draw(TCanvas* canvas)
{
    Layout();
    if (!m_fits) {
        m_bar->SetOverflowSeen();
        return;
    }
    if (!SkinSupport) {
        DrawDefault(canvas);
        return;
    }
    if (!Given(SkinRect) || !Given(TextRect) || !m_picture)
        return;
    const TPoint at{ObjectRect.Left, ObjectRect.Top};
    std::unique_ptr<TBitmap> image;
    if (Down) {
        image = Image(DownRect, true);
    } else if (CanFrameAnimate() && CurrentFrame >= 1 && CurrentFrame <= FrameCount) {
        image = Image(FrameRect(CurrentFrame), true);
    } else if (MorphInProgress() && Given(ActiveSkinRect)) {
        auto normal = Image(SkinRect, false);
        auto active = Image(ActiveSkinRect, true);
        if (normal && active)
            DrawMorphedImages(canvas, at, *normal, *active, MorphKind, m_morphFactor);
        return;
    } else if (Active && Given(ActiveSkinRect)) {
        image = Image(ActiveSkinRect, true);
    } else {
        image = Image(SkinRect, Active);
    }
    if (image)
        DrawObjectImage(canvas, at, *image);
}

bool TskSkinMainMenuBarItem::FrameStep()
{
    if (!CanFrameAnimate())
        return false;
    if (Active && CurrentFrame <= FrameCount) {
        ++CurrentFrame;
        m_bar->RedrawItem(this);
        return true;
    }
    if (!Active && CurrentFrame > 0) {
        --CurrentFrame;
        m_bar->RedrawItem(this);
        return true;
    }
    return false;
}

void TskSkinMainMenuBarItem::ReDraw()
{
    if (CanFrameAnimate()) {
        m_bar->StartFrameTimer(AnimateInterval);
        return;
    }
    TskMenuBarObject::ReDraw();
}

void TskSkinMainMenuBarItem::MouseEnter()
{
    if (CloseOthers()) {
        // The open menu follows the mouse along the bar.
        Active = MouseIn = true;
        if (CanMorph())
            SetMorphFactor(1);
        SetDown(true);
        return;
    }
    LeaveOthers();
    MouseIn = Active = true;
    ReDraw();
    if (m_bar->OnItemMouseEnter)
        m_bar->OnItemMouseEnter(m_bar, MenuItem);
    if (MenuItem && m_bar->Hint() != MenuItem->Hint())
        m_bar->SetHint(MenuItem->Hint());
}

void TskSkinMainMenuBarItem::MouseLeave()
{
    Active = MouseIn = false;
    if (CanFrameAnimate() && !InActiveAnimation) {
        CurrentFrame = 0;
        m_bar->RedrawItem(this);
    }
    if (CanMorph() && Down)
        SetMorphFactor(0);
    ReDraw();
    if (m_bar->OnItemMouseLeave)
        m_bar->OnItemMouseLeave(m_bar, MenuItem);
}

void TskSkinMainMenuBarItem::MouseDown(TMouseButton button, int, int)
{
    if (!Enabled || !m_bar->SkinForm() || button != mbLeft)
        return;
    if (m_bar->OnMainMenuItemClick)
        m_bar->OnMainMenuItemClick(m_bar, IDName);
    if (HasSubItems()) {
        m_bar->SetMenuMode(true);
        SetDown(true);
        return;
    }
    TskSkinFormMenus* menus = m_bar->FormMenus();
    if (menus && menus->MainMenuMode())
        menus->EndMainMenuMode();
    if (menus)
        menus->SetMenuOpen(false);
    if (CanMorph())
        ReDraw();
    else
        m_bar->RedrawItem(this);
    if (MenuItem)
        if (TMenu* menu = MenuItem->GetParentMenu())
            menu->DispatchCommand(MenuItem->Command());
}

void TskSkinMainMenuBarItem::SetDown(bool down)
{
    Down = down;
    if (down) {
        m_bar->RedrawItem(this);
        TskSkinFormMenus* menus = m_bar->FormMenus();
        if (menus && !menus->MainMenuMode())
            menus->MainMenuEntered();
        PopupItems();
        return;
    }
    Active = false;
    if (CanFrameAnimate()) {
        if (InActiveAnimation) {
            CurrentFrame = FrameCount + 1;
            ReDraw();
        } else {
            CurrentFrame = 0;
            m_bar->RedrawItem(this);
        }
    } else if (CanMorph()) {
        SetMorphFactor(1);
        ReDraw();
    } else {
        m_bar->RedrawItem(this);
    }
}

void TskSkinMainMenuBarItem::PopupItems()
{
    const POINT origin = m_bar->ClientToScreen({ObjectRect.Left, ObjectRect.Top});
    TSkinMenuPopup args;
    args.item = MenuItem;
    args.anchor = {origin.x, origin.y, origin.x + RectWidth(ObjectRect), origin.y + RectHeight(ObjectRect)};
    args.upward = m_bar->PopupToUp();
    m_bar->PopupMenu(args, true);
}

void TskSkinMainMenuBarItem::LeaveOthers()
{
    for (int i = 0; i < m_bar->ItemCount(); ++i) {
        TskSkinMainMenuBarItem* other = m_bar->Item(i);
        if (other != this && other->Active) {
            other->MouseLeave();
            return;
        }
    }
}

bool TskSkinMainMenuBarItem::CloseOthers()
{
    for (int i = 0; i < m_bar->ItemCount(); ++i) {
        TskSkinMainMenuBarItem* other = m_bar->Item(i);
        if (other != this && other->Down) {
            other->SetDown(false);
            return true;
        }
    }
    return false;
}
