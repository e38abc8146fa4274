#include "skin/controls/SkinPanel.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinTextFont.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinKeyTable.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/graphics/MeasuringCanvas.h"
#include "toolkit/controls/SizeConstraints.h"

struct TskSkinPanel::TPanelSkinValues {
    TRect captionRect;
    TAlignment alignment = taLeftJustify;
    TskSkinFontKeys font;
    int bgPictureIndex = -1;
    TRect checkImageRect, uncheckImageRect, markFrameRect, frameRect, frameTextRect;
    int frameLeftOffset = 0, frameRightOffset = 0;
};

namespace {

void PublishSkinPanel(TPublisher<TskSkinPanel>& p)
{
    RegisterEnum<TskImagePosition>(L"TskImagePosition", {L"skipDefault", L"skipLeft"});
    RegisterEnum<TskSkinBorderStyle>(L"TskSkinBorderStyle", {L"bvFrame", L"bvRaised", L"bvLowered", L"bvNone"});
    p.Property(L"ImagePosition", L"TskImagePosition", &TskSkinPanel::ImagePosition, &TskSkinPanel::SetImagePosition)
        .Property(L"TransparentMode", L"Boolean", &TskSkinPanel::TransparentMode, &TskSkinPanel::SetTransparentMode)
        .Property(L"CaptionImageList", L"TCustomImageList", &TskSkinPanel::CaptionImageList,
                  &TskSkinPanel::SetCaptionImageList)
        .Property(L"CaptionImageIndex", L"Integer", &TskSkinPanel::CaptionImageIndex, &TskSkinPanel::SetCaptionImageIndex)
        .Property(L"RealHeight", L"Integer", &TskSkinPanel::RealHeight, &TskSkinPanel::SetRealHeight)
        .Property(L"AutoEnabledControls", L"Boolean", &TskSkinPanel::AutoEnabledControls,
                  &TskSkinPanel::SetAutoEnabledControls)
        .Property(L"CheckedMode", L"Boolean", &TskSkinPanel::CheckedMode, &TskSkinPanel::SetCheckedMode)
        .Property(L"Checked", L"Boolean", &TskSkinPanel::Checked, &TskSkinPanel::SetChecked)
        .Property(L"Glyph", L"TBitmap", &TskSkinPanel::Glyph, &TskSkinPanel::SetGlyph)
        .Property(L"NumGlyphs", L"TskSkinPanelNumGlyphs", &TskSkinPanel::NumGlyphs, &TskSkinPanel::SetNumGlyphs)
        .Property(L"Spacing", L"Integer", &TskSkinPanel::Spacing, &TskSkinPanel::SetSpacing)
        .Property(L"DefaultAlignment", L"TAlignment", &TskSkinPanel::DefaultAlignment, &TskSkinPanel::SetDefaultAlignment)
        .Property(L"DefaultCaptionHeight", L"Integer", &TskSkinPanel::DefaultCaptionHeight,
                  &TskSkinPanel::SetDefaultCaptionHeight)
        .Property(L"BorderStyle", L"TskSkinBorderStyle", &TskSkinPanel::BorderStyle, &TskSkinPanel::SetBorderStyle)
        .Property(L"CaptionMode", L"Boolean", &TskSkinPanel::CaptionMode, &TskSkinPanel::SetCaptionMode)
        .Property(L"RollUpMode", L"Boolean", &TskSkinPanel::RollUpMode, &TskSkinPanel::SetRollUpMode)
        .Property(L"RollUpState", L"Boolean", &TskSkinPanel::RollUpState, &TskSkinPanel::SetRollUpState)
        .Property(L"OnChecked", L"TNotifyEvent", &TskSkinPanel::OnChecked, &TskSkinPanel::OnChecked)
        .Property(L"OnChangeRollUpState", L"TNotifyEvent", &TskSkinPanel::OnChangeRollUpState,
                  &TskSkinPanel::OnChangeRollUpState);
    PublishControlGroups(p, {pgCaption, pgAlign, pgEnabled, pgPopupMenu, pgHints, pgTabs, pgVisible, pgClickEvents,
                             pgMouseEvents, pgResize, pgFocusEvents});
}

void PublishPaintPanel(TPublisher<TskSkinPaintPanel>& p)
{
    p.Property(L"OnPanelPaint", L"TskPaintPanelEvent", &TskSkinPaintPanel::OnPanelPaint, &TskSkinPaintPanel::OnPanelPaint);
}

void PublishGroupBox(TPublisher<TskSkinGroupBox>&) {}

int CentredIn(int top, int areaHeight, int itemHeight) { return top + areaHeight / 2 - itemHeight / 2; }

// The 3D frame of the class library on r, one pixel, and r shrunk by it.
void Frame(TCanvas* canvas, RECT& r, TColor topLeft, TColor bottomRight) { Frame3D(canvas, r, topLeft, bottomRight, 1); }

}  // namespace

TskSkinPanel::TskSkinPanel(TComponent* owner)
    : TskSkinCustomControl(owner), m_glyph(std::make_unique<TBitmap>()), m_skin(std::make_unique<TPanelSkinValues>())
{
    PublishProperties<TskSkinPanel, TskSkinCustomControl>(&PublishSkinPanel);
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                  csDoubleClicks, csReplicatable});
    SetBounds(Left(), Top(), 150, 150);
    SetSkinDataName(L"panel");
    SetDrawFrameDirectly(true);
}

TskSkinPanel::~TskSkinPanel() { SetComponentReference<TCustomImageList>(this, m_captionImageList, nullptr); }

void TskSkinPanel::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomControl::Notification(component, operation);
    if (operation == opRemove && component == m_captionImageList)
        m_captionImageList = nullptr;
}

void TskSkinPanel::SetImagePosition(TskImagePosition value)
{
    if (m_imagePosition == value)
        return;
    m_imagePosition = value;
    Repaint();
}

void TskSkinPanel::SetTransparentMode(bool value)
{
    if (m_transparentMode == value)
        return;
    m_transparentMode = value;
    Repaint();
    if (!Designing() && !ComponentState().Contains(csLoading))
        NotifyChildrenBkgndChanged();
}

void TskSkinPanel::SetCaptionImageList(TCustomImageList* value)
{
    SetComponentReference<TCustomImageList>(this, m_captionImageList, value);
    Repaint();
}

void TskSkinPanel::SetCaptionImageIndex(int value)
{
    if (m_captionImageIndex == value)
        return;
    m_captionImageIndex = value;
    Repaint();
}

void TskSkinPanel::SetCheckedMode(bool value)
{
    m_checkedMode = value;
    Repaint();
}

void TskSkinPanel::SetGlyph(TBitmap* value)
{
    m_glyph->Assign(value);
    Repaint();
}

void TskSkinPanel::SetNumGlyphs(int value)
{
    m_numGlyphs = value < 1 ? 1 : (value > 2 ? 2 : value);
    Repaint();
}

void TskSkinPanel::SetSpacing(int value)
{
    m_spacing = value;
    Repaint();
}

void TskSkinPanel::SetDefaultAlignment(TAlignment value)
{
    m_defaultAlignment = value;
    if (!Skinned() && m_captionMode)
        Repaint();
}

void TskSkinPanel::SetRollUpMode(bool value)
{
    m_rollUpMode = value;
    if (!Skinned() && m_captionMode)
        Repaint();
}

void TskSkinPanel::RepaintAndRealign()
{
    Repaint();
    Realign();
}

void TskSkinPanel::SetDefaultCaptionHeight(int value)
{
    m_defaultCaptionHeight = value;
    if (!Skinned() && m_captionMode)
        RepaintAndRealign();
}

void TskSkinPanel::SetBorderStyle(TskSkinBorderStyle value)
{
    m_borderStyle = value;
    if (!Skinned())
        RepaintAndRealign();
}

void TskSkinPanel::SetCaptionMode(bool value)
{
    m_captionMode = value;
    RepaintAndRealign();
}

void TskSkinPanel::SetAlphaBlend(bool value)
{
    m_alphaBlend = value;
    Repaint();
}

void TskSkinPanel::SetAlphaBlendValue(BYTE value)
{
    m_alphaBlendValue = value;
    Repaint();
}

void TskSkinPanel::SetChecked(bool value)
{
    m_checked = value;
    if (m_checkedMode)
        Repaint();
    if (m_autoEnabledControls && m_checkedMode)
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(value);
    if (OnChecked)
        OnChecked(this);
}

void TskSkinPanel::SetRollUpState(bool value)
{
    if (value == m_rollUpState)
        return;
    TSizeConstraints* c = Constraints();
    if (!m_rollUpMode) {
        c->SetMaxWidth(m_savedMaxWidth);
        c->SetMinWidth(m_savedMinWidth);
        c->SetMaxHeight(m_savedMaxHeight);
        c->SetMinHeight(m_savedMinHeight);
        m_rollUpState = false;
        return;
    }
    // Rolled up, the panel is only its caption: the constraints wait aside until it rolls down.
    if (value) {
        m_savedMaxWidth = c->MaxWidth();
        m_savedMinWidth = c->MinWidth();
        m_savedMaxHeight = c->MaxHeight();
        m_savedMinHeight = c->MinHeight();
        c->SetMaxWidth(0);
        c->SetMinWidth(0);
        c->SetMaxHeight(0);
        c->SetMinHeight(0);
    }
    m_rollUpState = value;
    ApplyRollUp(value);
    if (!value) {
        c->SetMaxWidth(m_savedMaxWidth);
        c->SetMinWidth(m_savedMinWidth);
        c->SetMaxHeight(m_savedMaxHeight);
        c->SetMinHeight(m_savedMinHeight);
    }
    if (OnChangeRollUpState)
        OnChangeRollUpState(this);
}

void TskSkinPanel::ApplyRollUp(bool rolled)
{
    struct TRolling {
        bool& flag;
        explicit TRolling(bool& f) : flag(f) { flag = true; }
        ~TRolling() { flag = false; }
    } rolling(m_rollingUp);
    if (rolled && m_realHeight == -1) {
        m_realHeight = Height();
        HideControls();
        SetHeight(Skinned() ? Height() - RectHeight(NewClRect()) : m_defaultCaptionHeight + 1);
    } else if (!rolled && m_realHeight != -1) {
        SetHeight(m_realHeight);
        m_realHeight = -1;
        ShowControls();
    }
}

void TskSkinPanel::HideControls()
{
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetVisible(false);
}

void TskSkinPanel::ShowControls()
{
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetVisible(true);
    EnableAlign();
}

void TskSkinPanel::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    m_skin->bgPictureIndex = -1;
    auto* entry = dynamic_cast<TskDataSkinPanelControl*>(SkinEntry());
    if (!entry)
        return;
    TPanelSkinValues& s = *m_skin;
    s.captionRect = entry->captionrect;
    s.alignment = entry->alignment;
    s.font = *entry;
    s.bgPictureIndex = entry->bgpictureindex;
    s.checkImageRect = entry->checkimagerect;
    s.uncheckImageRect = entry->uncheckimagerect;
    s.markFrameRect = entry->markframerect;
    s.frameRect = entry->framerect;
    s.frameTextRect = entry->frametextrect;
    s.frameLeftOffset = entry->frameleftoffset;
    s.frameRightOffset = entry->framerightoffset;
}

bool TskSkinPanel::HasListImage() const
{
    return m_glyph->Empty() && m_captionImageList && m_captionImageIndex >= 0 &&
           m_captionImageIndex < m_captionImageList->Count();
}

SIZE TskSkinPanel::CaptionImageSize() const
{
    if (HasListImage())
        return {m_captionImageList->Width(), m_captionImageList->Height()};
    if (!m_glyph->Empty())
        return {m_glyph->Width() / m_numGlyphs, m_glyph->Height()};
    return {0, 0};
}

void TskSkinPanel::DrawCaptionImage(TCanvas* canvas, int x, int y) const
{
    if (HasListImage())
        m_captionImageList->Draw(canvas, x, y, m_captionImageIndex, Enabled());
    else if (!m_glyph->Empty())
        DrawGlyph(canvas, x, y, m_glyph.get(), m_numGlyphs, !Enabled() && m_numGlyphs == 2 ? 2 : 1);
}

int TskSkinPanel::GetCaptionWidth(TCanvas* canvas) const
{
    int width = canvas->TextWidth(Caption());
    if (!m_glyph->Empty())
        width += m_glyph->Width() / m_numGlyphs + m_spacing;
    return width;
}

void TskSkinPanel::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawPlainImage(bitmap);
    TCanvas* canvas = bitmap->Canvas();
    RECT frame{0, 0, Width(), Height()};
    switch (m_borderStyle) {
    case bvFrame: Frame(canvas, frame, clBtnShadow, clBtnShadow); break;
    case bvRaised: Frame(canvas, frame, clBtnHighlight, clBtnShadow); break;
    case bvLowered: Frame(canvas, frame, clBtnShadow, clBtnHighlight); break;
    case bvNone: break;
    }
    if (!m_captionMode)
        return;
    RECT r;
    if (m_borderStyle == bvFrame) {
        r = {0, 0, Width(), m_defaultCaptionHeight};
        Frame(canvas, r, clBtnShadow, clBtnShadow);
        Frame(canvas, r, clBtnHighlight, clBtnFace);
    } else {
        r = {1, 1, Width() - 1, m_defaultCaptionHeight};
        Frame(canvas, r, clBtnShadow, clBtnHighlight);
        Frame(canvas, r, clBtnHighlight, clBtnShadow);
    }
    if (m_checkedMode)
        r.left += 20;
    if (m_rollUpMode)
        r.right -= 10;
    canvas->SetFont(DefaultFont());
    canvas->Font()->SetCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()));
    const int rh = r.bottom - r.top;
    const int y = CentredIn(r.top, rh, canvas->TextHeight(Caption()));
    const int captionWidth = GetCaptionWidth(canvas);
    int x = r.left + 2;
    if (m_defaultAlignment == taRightJustify)
        x = r.right - captionWidth;
    else if (m_defaultAlignment == taCenter)
        x = (r.left + 2) + (r.right - r.left) / 2 - captionWidth / 2;
    if (m_checkedMode) {
        RECT box{5, CentredIn(r.top, rh, 14), 5 + 14, CentredIn(r.top, rh, 14) + 14};
        Frame(canvas, box, clBtnShadow, clBtnShadow);
        if (m_checked)
            DrawCheckImage(canvas, 8, box.top + 1, clBtnText);  // box was shrunk by its frame
    }
    const SIZE image = CaptionImageSize();
    const int imageX = x;
    const int imageY = CentredIn(r.top, rh, image.cy);
    if (image.cx > 0)
        x += image.cx + m_spacing;
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(r, x, y, Caption());
    DrawCaptionImage(canvas, imageX, imageY);
    if (m_rollUpMode)
        DrawArrowImage(canvas, {r.right, r.top, r.right + 10, r.bottom}, clBtnText, m_rollUpState ? 4 : 3);
}

void TskSkinPanel::SelectSkinFont(TCanvas* canvas) const
{
    SelectSkinTextFont(canvas, m_skin->font, UseSkinFont(), DefaultFont(), SkinData());
}

void TskSkinPanel::DrawSkinImage(TBitmap* bitmap)
{
    if (m_borderStyle == bvNone && ResizeKind() == skrBoth && !m_captionMode && !StretchEffect()) {
        const TRect client = OffsetRect(ClRect(), SkinRect().Left, SkinRect().Top);
        if (Picture())
            FillWithPicturePart(bitmap->Canvas()->Handle(), {0, 0, bitmap->Width(), bitmap->Height()},
                                Picture()->Canvas()->Handle(), client, false, 0);
        return;
    }
    TskSkinCustomControl::DrawSkinImage(bitmap);
    if (ResizeKind() < skrBoth)
        m_captionHitRect = m_skin->captionRect;
    else
        MapSkinRect(m_skin->captionRect, m_captionHitRect);
    if (!Caption().empty() && !IsNullRect(m_skin->captionRect))
        DrawSkinCaption(bitmap->Canvas());
}

void TskSkinPanel::DrawSkinPiece(TCanvas* canvas, int x, int y, const TRect& r) const
{
    if (IsNullRect(r) || !Picture())
        return;
    TBitmap piece;
    piece.SetSize(RectWidth(r), RectHeight(r));
    ::BitBlt(piece.Canvas()->Handle(), 0, 0, piece.Width(), piece.Height(), Picture()->Canvas()->Handle(), r.Left, r.Top,
             SRCCOPY);
    piece.SetTransparent(true);  // the bottom-left pixel's colour
    canvas->Draw(x, y, &piece);
}

void TskSkinPanel::DrawSkinCaption(TCanvas* canvas)
{
    const TPanelSkinValues& s = *m_skin;
    TRect c = m_captionHitRect;
    if (m_rollUpMode)
        c.Right -= 12;
    if (m_checkedMode) {
        const TRect& mark = m_checked ? s.checkImageRect : s.uncheckImageRect;
        DrawSkinPiece(canvas, c.Left, CentredIn(c.Top, RectHeight(c), RectHeight(mark)), mark);
        c.Left += RectWidth(mark) + 2;
    }
    SelectSkinFont(canvas);
    canvas->Font()->SetColor(static_cast<TColor>(s.font.fontcolor));
    const String& caption = Caption();
    const int textWidth = canvas->TextWidth(caption);
    const int captionWidth = GetCaptionWidth(canvas);
    const int y = CentredIn(c.Top, RectHeight(c), canvas->TextHeight(caption));
    int x = c.Left;
    if (s.alignment == taRightJustify)
        x = c.Right - captionWidth;
    else if (s.alignment == taCenter)
        x = c.Left + RectWidth(c) / 2 - captionWidth / 2;
    canvas->Brush()->SetStyle(bsClear);

    const SIZE image = CaptionImageSize();
    const int imageY = CentredIn(c.Top, RectHeight(c), image.cy);
    int imageX = x;
    if (image.cx > 0) {
        if (m_imagePosition == skipLeft) {
            imageX = c.Left + 2;
            const int least = imageX + image.cx + m_spacing;
            x = least;
            if (s.alignment == taRightJustify)
                x = c.Right - textWidth;
            else if (s.alignment == taCenter)
                x = c.Left + RectWidth(c) / 2 - textWidth / 2;
            x = IntMax(x, least);
        } else {
            x += image.cx + m_spacing;
        }
    }
    if (m_rollUpMode) {
        const RECT button{c.Right, c.Top, c.Right + 10, c.Bottom};
        if (!IsNullRect(s.markFrameRect) && Picture())
            canvas->CopyRect({button.left, button.top, button.left + RectWidth(s.markFrameRect),
                              s.captionRect.Top + RectHeight(s.markFrameRect)},
                             Picture()->Canvas(), ToRECT(s.markFrameRect));
        DrawArrowImage(canvas, button, static_cast<TColor>(s.font.fontcolor), m_rollUpState ? 4 : 3);
    }
    if (!IsNullRect(s.frameRect)) {
        const int fw = RectWidth(s.frameRect) - RectWidth(s.frameTextRect);
        int frameX = x;
        if (s.alignment == taLeftJustify) {
            x = frameX + s.frameTextRect.Left;
        } else if (s.alignment == taRightJustify) {
            frameX = x - fw;
            x = frameX + s.frameTextRect.Left;
            imageX -= fw;
        } else {
            frameX = x - s.frameTextRect.Left - 2;
            imageX -= s.frameTextRect.Left;
            x = frameX + s.frameTextRect.Left;
        }
        TBitmap frame;
        CreateHSkinImage(s.frameLeftOffset, s.frameRightOffset, &frame, Picture(), s.frameRect, textWidth + fw,
                         RectHeight(s.frameRect), false);
        canvas->Draw(frameX, s.captionRect.Top, &frame);
    }
    canvas->TextRect(ToRECT(c), x, y, caption);
    DrawCaptionImage(canvas, imageX, imageY);
}

void TskSkinPanel::DrawTransparentCaption(TBitmap* bitmap)
{
    TCanvas* canvas = bitmap->Canvas();
    const int shadow = Skinned() ? SkinData()->SkinColors().cbtnshadow : clBtnShadow;
    canvas->Pen()->SetColor(static_cast<TColor>(shadow));
    canvas->Brush()->SetStyle(bsClear);
    SelectSkinFont(canvas);
    const int textHeight = canvas->TextHeight(Caption());
    const TRect strip{5, 0, bitmap->Width(), textHeight + 5};
    m_captionHitRect = strip;
    int x = 5;
    if (m_checkedMode) {
        const TRect& mark = m_checked ? m_skin->checkImageRect : m_skin->uncheckImageRect;
        DrawSkinPiece(canvas, strip.Left, CentredIn(strip.Top, RectHeight(strip), RectHeight(mark)), mark);
        x += RectWidth(mark) + 5;
    }
    const SIZE image = CaptionImageSize();
    if (image.cx > 0) {
        DrawCaptionImage(canvas, x, CentredIn(strip.Top, RectHeight(strip), image.cy));
        x += image.cx + 2;
    }
    TColor colour = static_cast<TColor>(SkinData()->SkinColors().cbtntext);
    const int labelIndex = SkinData()->GetControlIndex(L"stdlabel");
    if (auto* label = dynamic_cast<TskDataSkinStdLabelControl*>(SkinEntryAt(SkinData(), labelIndex)))
        colour = static_cast<TColor>(label->fontcolor);
    canvas->Font()->SetColor(colour);
    DrawVCenterText(canvas, Caption(), {x, 0, bitmap->Width(), strip.Bottom});
    RECT measured{0, 0, 0, 0};
    DrawWideText(canvas, Caption(), measured, DT_CALCRECT | DT_SINGLELINE);
    const int textEnd = x + (measured.right - measured.left);
    if (m_rollUpMode)
        DrawArrowImage(canvas, {textEnd + 3, 0, textEnd + 10, strip.Bottom}, colour, m_rollUpState ? 4 : 3);
    const int lineY = strip.Bottom / 2;
    const int right = bitmap->Width() - 1;
    const int bottom = bitmap->Height() - 1;
    canvas->MoveTo(0, lineY);
    canvas->LineTo(3, lineY);
    canvas->MoveTo(textEnd + (m_rollUpMode ? 12 : 3), lineY);
    canvas->LineTo(right, lineY);
    canvas->LineTo(right, bottom);
    canvas->LineTo(0, bottom);
    canvas->LineTo(0, lineY);
}

bool TskSkinPanel::PaintClientTextureDirectly()
{
    const TRect tile = OffsetRect(ClRect(), SkinRect().Left, SkinRect().Top);
    if (RectWidth(tile) <= 0 || RectHeight(tile) <= 0 || !Picture())
        return true;  // an empty texture leaves the window as it is
    TBitmap texture;
    texture.SetSize(RectWidth(tile), RectHeight(tile));
    ::BitBlt(texture.Canvas()->Handle(), 0, 0, texture.Width(), texture.Height(), Picture()->Canvas()->Handle(), tile.Left,
             tile.Top, SRCCOPY);
    FillWithPicturePart(Canvas()->Handle(), {0, 0, Width(), Height()}, texture.Canvas()->Handle(),
                        {0, 0, texture.Width(), texture.Height()}, StretchEffect(), StretchType());
    return true;
}

bool TskSkinPanel::PaintBackgroundPicture()
{
    TBitmap* background = SkinPictureAt(SkinData(), m_skin->bgPictureIndex);
    if (!background)
        return false;
    if (background->Width() <= 0 || background->Height() <= 0)
        return true;  // nothing to tile with
    // Stretched whole, the picture fills the client rectangle; tiled or stretched one way, the control.
    const bool wholeStretch = StretchEffect() && StretchType() != 1 && StretchType() != 2;
    const TRect area = wholeStretch ? NewClRect() : TRect{0, 0, Width(), Height()};
    FillWithPicturePart(Canvas()->Handle(), area, background->Canvas()->Handle(),
                        {0, 0, background->Width(), background->Height()}, StretchEffect(), StretchType());
    return true;
}

void TskSkinPanel::Paint()
{
    if (Width() <= 0 || Height() <= 0)
        return;
    LoadSkinEntry();
    if (Skinned() && m_transparentMode) {
        TBitmap image;
        image.SetSize(Width(), Height());
        DrawParentImage(this, image.Canvas());
        if (!m_captionMode) {
            if (m_borderStyle != bvNone) {
                image.Canvas()->Pen()->SetColor(static_cast<TColor>(SkinData()->SkinColors().cbtnshadow));
                image.Canvas()->Brush()->SetStyle(bsClear);
                image.Canvas()->Rectangle({0, 0, Width(), Height()});
            }
        } else {
            DrawTransparentCaption(&image);
        }
        PanelPaint(image.Canvas());
        Canvas()->Draw(0, 0, &image);
        return;
    }
    if (!Skinned() || (!DrawFrameDirectly() && StretchEffect())) {
        TskSkinCustomControl::Paint();
        return;
    }
    if (m_borderStyle == bvNone && ResizeKind() == skrBoth && !m_captionMode && DrawFrameDirectly() && !AlphaBlend()) {
        PaintClientTextureDirectly();
        return;
    }
    if (PaintBackgroundPicture())
        return;
    TskSkinCustomControl::Paint();
}

void TskSkinPanel::PanelPaint(TCanvas*) {}

void TskSkinPanel::AdjustClientRect(RECT& rect)
{
    rect = {0, 0, Width(), Height()};
    if (Skinned() && m_transparentMode) {
        int top = 2;
        if (m_captionMode) {
            TMeasuringCanvas measure;
            SelectSkinFont(&measure);
            top = measure.TextHeight(Caption());
        }
        rect = {2, top, Width() - 2, Height() - 2};
        return;
    }
    if (Skinned() && !Designing()) {
        if (m_skin->bgPictureIndex >= 0 && SkinPictureAt(SkinData(), m_skin->bgPictureIndex))
            return;
        if (m_borderStyle == bvNone && !m_captionMode && ResizeKind() == skrBoth)
            return;
        int width = Width();
        int height = Height();
        FitToSkin(width, height);  // the client rectangle at the present size
        rect = ToRECT(NewClRect());
        return;
    }
    if (m_borderStyle != bvNone)
        ::InflateRect(&rect, -1, -1);
    if (m_captionMode)
        rect.top += m_defaultCaptionHeight;
}

void TskSkinPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if ((m_rollUpMode || m_checkedMode) && m_captionMode && button == mbLeft) {
        const TRect hit = Skinned() ? m_captionHitRect : TRect{1, 1, Width() - 1, m_defaultCaptionHeight};
        // Edges included, unlike PtInRect.
        if (x >= hit.Left && x <= hit.Right && y >= hit.Top && y <= hit.Bottom) {
            if (m_checkedMode)
                SetChecked(!m_checked);
            if (m_rollUpMode)
                SetRollUpState(!m_rollUpState);
        }
    }
    TskSkinCustomControl::MouseUp(button, shift, x, y);
}

void TskSkinPanel::ApplySkin()
{
    TskSkinCustomControl::ApplySkin();
    if (!m_rollUpState || m_realHeight == -1) {
        Realign();
        return;
    }
    const int fullHeight = m_realHeight;
    m_realHeight = -1;
    ApplyRollUp(true);
    m_realHeight = fullHeight;
}

void TskSkinPanel::SetBounds(int left, int top, int width, int height)
{
    TskSkinCustomControl::SetBounds(left, top, width, height);
    if (!Skinned())
        Repaint();
}

void TskSkinPanel::CreateParams(TCreateParams& params)
{
    TskSkinCustomControl::CreateParams(params);
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinPanel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOVE:
        TskSkinCustomControl::Dispatch(message);
        if (m_transparentMode) {
            Repaint();
            NotifyChildrenBkgndChanged();
        }
        return;
    case WM_SKINBKGND_CHANGED:
        if (m_transparentMode || AlphaBlend()) {
            Repaint();
            NotifyChildrenBkgndChanged();
        }
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (m_captionMode)
            Repaint();
        return;
    }
    TskSkinCustomControl::Dispatch(message);
}

TskSkinPaintPanel::TskSkinPaintPanel(TComponent* owner) : TskSkinPanel(owner)
{
    PublishProperties<TskSkinPaintPanel, TskSkinPanel>(&PublishPaintPanel);
    SetDrawFrameDirectly(false);
}

void TskSkinPaintPanel::CallPanelPaint(TCanvas* canvas)
{
    if (OnPanelPaint)
        OnPanelPaint(canvas, ToSkinRect(GetAdjustedClientRect(this)));
}

void TskSkinPaintPanel::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinPanel::DrawPlainImage(bitmap);
    CallPanelPaint(bitmap->Canvas());
}

void TskSkinPaintPanel::DrawSkinImage(TBitmap* bitmap)
{
    TskSkinPanel::DrawSkinImage(bitmap);
    CallPanelPaint(bitmap->Canvas());
}

void TskSkinPaintPanel::PanelPaint(TCanvas* canvas) { CallPanelPaint(canvas); }

void TskSkinPaintPanel::Dispatch(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND && !InPaintMessage()) {
        PaintWindow(reinterpret_cast<HDC>(message.WParam));
        message.Result = 1;
        return;
    }
    TskSkinPanel::Dispatch(message);
}

TskSkinGroupBox::TskSkinGroupBox(TComponent* owner) : TskSkinPanel(owner)
{
    PublishProperties<TskSkinGroupBox, TskSkinPanel>(&PublishGroupBox);
    SetSkinDataName(L"groupbox");
    SetCaptionMode(true);
}
