#include "skin/form/SkinMainMenuItem.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectGeometry.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/MeasuringCanvas.h"
#include "toolkit/controls/MenuItem.h"

TskSkinMainMenuItem::TskSkinMainMenuItem(TskSkinObjectHost* host, TskDataSkinMainMenuItem* data)
    : TskActiveSkinObject(host, data),
      FontName(data->fontname),
      FontHeight(data->fontheight),
      FontStyle(data->fontstyle),
      UnEnabledFontColor(data->unenabledfontcolor),
      FontColor(data->fontcolor),
      ActiveFontColor(data->activefontcolor),
      DownFontColor(data->downfontcolor),
      TextRect(data->textrect),
      DownRect(data->downrect),
      ItemLeftOffset(data->itemleftoffset),
      ItemRightOffset(data->itemrightoffset)
{
    if (IsNullRect(DownRect))
        DownRect = IsNullRect(ActiveSkinRect) ? SkinRect : ActiveSkinRect;
    if (IsNullRect(ActiveSkinRect))
        Morphing = false;
}

TskSkinMainMenuItem::TskSkinMainMenuItem(TskSkinObjectHost* host, TskDataSkinMainMenuItem* data, TMenuItem* item)
    : TskSkinMainMenuItem(host, data)
{
    MenuItem = item;
    IDName = item->Name();
    Enabled = item->Enabled();
    m_savedEnabled = Enabled;
}

String TskSkinMainMenuItem::Caption() const { return MenuItem ? MenuItem->Caption() : String(); }

int TskSkinMainMenuItem::CaptionWidth(TCanvas* canvas) const
{
    canvas->Font()->SetName(FontName);
    canvas->Font()->SetHeight(FontHeight);
    canvas->Font()->SetStyle(FontStyle);
    RECT r{0, 0, 0, 0};
    DrawWideText(canvas, Caption(), r, DT_CALCRECT | DT_CENTER);
    return r.right - r.left;
}

TRect TskSkinMainMenuItem::LayoutRect(TCanvas* canvas) const
{
    int previousRight = 0;
    for (int i = 0; i < m_host->ObjectCount(); ++i) {
        TskActiveSkinObject* object = m_host->Object(i);
        if (object == this)
            break;
        if (dynamic_cast<TskSkinMainMenuItem*>(object))
            previousRight = object->ObjectRect.Right;
    }
    return MainMenuItemRect(previousRight, m_host->MainMenuRect(), SkinRect, TextRect, CaptionWidth(canvas));
}

std::unique_ptr<TBitmap> TskSkinMainMenuItem::Image(const TRect& source, bool textActive)
{
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto image = NewObjectImage(w, h);
    if (!image || IsNullRect(source))
        return image;
    TCanvas* c = image->Canvas();
    const int left = std::max(0, std::min(ItemLeftOffset, RectWidth(source)));
    const int right = std::max(0, std::min(ItemRightOffset, RectWidth(source) - left));
    CopyPicturePart(c, 0, 0, left, h, m_activePicture, source.Left, source.Top);
    CopyPicturePart(c, w - right, 0, right, h, m_activePicture, source.Right - right, source.Top);
    const int middle = RectWidth(source) - left - right;
    if (middle > 0)
        for (int x = left; x < w - right; x += middle)
            CopyPicturePart(c, x, 0, std::min(middle, w - right - x), h, m_activePicture, source.Left + left, source.Top);

    int color = UnEnabledFontColor;
    if (m_down)
        color = DownFontColor;
    else if (textActive)
        color = ActiveFontColor;
    else if (!MenuItem || MenuItem->Enabled())
        color = FontColor;
    c->Brush()->SetStyle(bsClear);
    const int textWidth = CaptionWidth(c) + 2;
    c->Font()->SetColor(static_cast<TColor>(color));
    RECT r{TextRect.Left, TextRect.Top, TextRect.Left + textWidth, TextRect.Bottom};
    DrawWideText(c, Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return image;
}

void TskSkinMainMenuItem::Draw(TCanvas* canvas, bool update)
{
    if (IsNullRect(SkinRect) || IsNullRect(TextRect) || !m_activePicture)
        return;
    TMeasuringCanvas scratch;
    const TRect layout = LayoutRect(&scratch);
    ObjectRect = layout;
    WindowRect = {};
    const bool inBottomBorder =
        m_host->SupportNCArea() && !update && layout.Top >= m_host->ClientRectInWindow().Bottom;
    if (layout.Right > m_host->MainMenuRect().Right) {
        if (m_fits) {
            m_savedEnabled = Enabled;
            Enabled = false;
            m_fits = false;
        }
        return;
    }
    if (!m_fits) {
        m_fits = true;
        Enabled = m_savedEnabled;
    }
    if (inBottomBorder) {
        // Drawn into the image of the frame's bottom border, one client height higher.
        WindowRect = layout;
        ObjectRect = OffsetRect(layout, 0, -m_host->ClientRectInWindow().Bottom);
    }
    std::unique_ptr<TBitmap> image;
    if (m_down) {
        image = Image(DownRect, true);
    } else if (MorphInProgress() && !IsNullRect(ActiveSkinRect)) {
        auto normal = Image(SkinRect, false);
        auto active = Image(ActiveSkinRect, true);
        if (normal && active)
            DrawMorphedImages(canvas, {ObjectRect.Left, ObjectRect.Top}, *normal, *active, MorphKind, m_morphFactor);
    } else if (Active && !IsNullRect(ActiveSkinRect)) {
        image = Image(ActiveSkinRect, true);
    } else {
        image = Image(SkinRect, Active);
    }
    if (image)
        DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
    if (!IsNullRect(WindowRect))
        ObjectRect = WindowRect;  // hit tests use window coordinates
}

void TskSkinMainMenuItem::MouseEnter()
{
    if (CloseOthers()) {
        // The open menu follows the mouse along the bar.
        Active = true;
        MouseIn = true;
        if (CanMorph())
            m_morphFactor = 1;
        SetDown(true);
        return;
    }
    const auto watch = LifeWatch();
    LeaveOthers();
    if (watch.expired())
        return;
    MouseIn = true;
    Active = true;
    ReDraw();
}

void TskSkinMainMenuItem::MouseLeave()
{
    Active = false;
    MouseIn = false;
    if (CanMorph() && m_down)
        m_morphFactor = 0;
    ReDraw();
    m_host->DoMouseLeaveEvent(IDName);
}

void TskSkinMainMenuItem::MouseDown(TMouseButton button, int x, int y)
{
    if (!Enabled)
        return;
    if (button == mbLeft) {
        if (MenuItem && MenuItem->Count() > 0) {
            SetDown(true);
        } else {
            SetDown(false);
            m_host->SetMenuOpen(false);
            // The item's command may change the skin or free the form, and this object with it.
            const auto watch = LifeWatch();
            if (MenuItem)
                MenuItem->Click();
            if (watch.expired())
                return;
        }
    }
    TskActiveSkinObject::MouseDown(button, x, y);
}

void TskSkinMainMenuItem::SetDown(bool down)
{
    m_down = down;
    if (down) {
        m_host->RedrawObject(this);
        const auto watch = LifeWatch();
        PopupItems();
        if (watch.expired())
            return;
        if (!m_host->MainMenuMode()) {
            m_host->SetMainMenuMode(true);
            m_host->DoMainMenuEnter();
        }
        return;
    }
    Active = false;
    if (CanMorph())
        m_morphFactor = 1;
    ReDraw();
}

void TskSkinMainMenuItem::PopupItems()
{
    TskObjectMenuPopup popup;
    popup.item = MenuItem;
    popup.anchor = ScreenObjectRect();
    popup.mainMenuItem = true;
    m_host->PopupObjectMenu(popup);
}

void TskSkinMainMenuItem::LeaveOthers()
{
    for (int i = 0; i < m_host->ObjectCount(); ++i) {
        auto* other = dynamic_cast<TskSkinMainMenuItem*>(m_host->Object(i));
        if (other && other->IDName != IDName && other->Active) {
            other->MouseLeave();
            return;
        }
    }
}

bool TskSkinMainMenuItem::CloseOthers()
{
    for (int i = 0; i < m_host->ObjectCount(); ++i) {
        auto* other = dynamic_cast<TskSkinMainMenuItem*>(m_host->Object(i));
        if (other && other->IDName != IDName && other->Down()) {
            other->SetDown(false);
            return true;
        }
    }
    return false;
}
