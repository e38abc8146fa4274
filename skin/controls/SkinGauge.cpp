#include "skin/controls/SkinGauge.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinRangeMath.h"
#include "skin/controls/SkinTextFont.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinObjectImages.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

#include <string>

namespace {

constexpr TColor kPlainFill = static_cast<TColor>(0x00D2BDB6);

void PublishGauge(TPublisher<TskSkinGauge>& p)
{
    using G = TskSkinGauge;
    p.Property(L"MinValue", L"Integer", &G::MinValue, &G::SetMinValue)
        .Property(L"MaxValue", L"Integer", &G::MaxValue, &G::SetMaxValue)
        .Property(L"Value", L"Integer", &G::Value, &G::SetValue)
        .Property(L"Vertical", L"Boolean", &G::Vertical, &G::SetVertical)
        .Property(L"UseSkinSize", L"Boolean", &G::UseSkinSize, &G::SetUseSkinSize)
        .Property(L"ShowProgressText", L"Boolean", &G::ShowProgressText, &G::SetShowProgressText)
        .Property(L"ProgressText", L"string", &G::ProgressText, &G::SetProgressText)
        .Property(L"ShowPercent", L"Boolean", &G::ShowPercent, &G::SetShowPercent)
        .Property(L"TextAlphaBlend", L"Boolean", &G::TextAlphaBlend, &G::SetTextAlphaBlend)
        .Property(L"TextAlphaBlendValue", L"Byte", &G::TextAlphaBlendValue, &G::SetTextAlphaBlendValue)
        .Property(L"ProgressAnimationPause", L"Integer", &G::ProgressAnimationPause, &G::SetProgressAnimationPause)
        .Property(L"OnGaugePaint", L"TskGaugePaintEvent", &G::OnGaugePaint, &G::OnGaugePaint);
    PublishControlGroups(p, {pgAlign, pgEnabled, pgPopupMenu, pgHints, pgMouseEvents, pgResize});
}

}  // namespace

TskSkinGauge::TskSkinGauge(TComponent* owner) : TskSkinCustomControl(owner)
{
    PublishProperties<TskSkinGauge, TskSkinCustomControl>(&PublishGauge);
    SetSkinDataName(L"gauge");
    SetBounds(Left(), Top(), 100, 20);
}

void TskSkinGauge::SetValue(int value)
{
    if (!m_range.SetValue(value))
        return;
    Invalidate();
}

void TskSkinGauge::SetMinValue(int value)
{
    m_range.SetMin(value);
    Repaint();
}

void TskSkinGauge::SetMaxValue(int value)
{
    m_range.SetMax(value);
    Repaint();
}

void TskSkinGauge::SetVertical(bool value)
{
    m_vertical = value;
    Repaint();
    if (Designing() && !ComponentState().Contains(csLoading))
        SetSkinDataName(value ? L"vgauge" : L"gauge");
}

void TskSkinGauge::SetShowProgressText(bool value)
{
    m_showProgressText = value;
    Repaint();
}

void TskSkinGauge::SetProgressText(const String& value)
{
    m_progressText = value;
    Repaint();
}

void TskSkinGauge::SetShowPercent(bool value)
{
    m_showPercent = value;
    Repaint();
}

void TskSkinGauge::SetTextAlphaBlend(bool value)
{
    m_textAlphaBlend = value;
    if (Skinned() && HasText())
        Repaint();
}

void TskSkinGauge::SetTextAlphaBlendValue(BYTE value)
{
    m_textAlphaBlendValue = value;
    if (Skinned() && m_textAlphaBlend && HasText())
        Repaint();
}

void TskSkinGauge::SetProgressAnimationPause(int value)
{
    if (value >= 0)
        m_progressAnimationPause = value;
}

String TskSkinGauge::GaugeText() const
{
    String text;
    if (m_showProgressText)
        text += m_progressText;
    if (m_showPercent)
        text += std::to_wstring(GaugePercent(m_range.Value, m_range.Min, m_range.Max)) + L"%";
    return text;
}

void TskSkinGauge::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    auto* entry = dynamic_cast<TskDataSkinGaugeControl*>(SkinEntry());
    if (!entry)
        return;
    TGaugeSkin& s = m_skin;
    static_cast<TskSkinFontKeys&>(s) = *entry;
    m_vertical = entry->vertical;
    s.progressArea = entry->progressarea;
    s.progressRect = entry->progressrect;
    s.beginOffset = entry->beginoffset;
    s.endOffset = entry->endoffset;
    s.progressStretch = entry->progressstretch;
    s.progressTransparent = entry->progresstransparent;
    s.progressTransparentColor = entry->progresstransparentcolor;
    if (!m_useSkinSize)
        SetMaskPicture(nullptr);  // the stretched picture has no region
}

void TskSkinGauge::FitToSkin(int& width, int& height)
{
    const int requestedWidth = width;
    const int requestedHeight = height;
    TskSkinCustomControl::FitToSkin(width, height);
    m_progressArea = m_skin.progressArea;
    if (ResizeKind() > 0) {
        if (m_vertical)
            m_progressArea.Bottom += height - RectHeight(SkinRect());
        else
            m_progressArea.Right += width - RectWidth(SkinRect());
    }
    if (!m_useSkinSize) {
        width = requestedWidth;
        height = requestedHeight;
    }
}

void TskSkinGauge::DrawProgressText(TCanvas* canvas)
{
    const String text = GaugeText();
    if (text.empty())
        return;
    SelectSkinTextFont(canvas, m_skin, Skinned() && UseSkinFont(), DefaultFont(), SkinData());
    if (Skinned())
        canvas->Font()->SetColor(static_cast<TColor>(m_skin.fontcolor));
    canvas->Brush()->SetStyle(bsClear);
    if (!m_vertical) {
        canvas->TextOut(Width() / 2 - canvas->TextWidth(text) / 2, Height() / 2 - canvas->TextHeight(text) / 2, text);
        return;
    }
    // Text running upwards: a copy of the font turned by 90 degrees.
    LOGFONTW font{};
    ::GetObjectW(canvas->Font()->Handle(), sizeof(font), &font);
    font.lfEscapement = font.lfOrientation = 900;
    const HFONT rotated = ::CreateFontIndirectW(&font);
    const HDC dc = canvas->Handle();
    const HGDIOBJ old = ::SelectObject(dc, rotated);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(canvas->Font()->Color()));
    ::TextOutW(dc, Width() / 2 - extent.cy / 2, extent.cx / 2 + Height() / 2, text.c_str(), static_cast<int>(text.size()));
    ::SelectObject(dc, old);
    ::DeleteObject(rotated);
}

void TskSkinGauge::DrawPlainImage(TBitmap* bitmap)
{
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clWindow);
    canvas->FillRect(ClientRect());
    RECT frame = ClientRect();
    Frame3D(canvas, frame, clBtnShadow, clBtnShadow, 1);
    const TRect inner{1, 1, Width() - 1, Height() - 1};
    const TRect progress = GaugeProgressRect(inner, m_range.Value, m_range.Min, m_range.Max, m_vertical);
    if (OnGaugePaint) {
        OnGaugePaint(canvas, inner, progress);
        return;
    }
    if (!IsNullRect(progress)) {
        canvas->Brush()->SetColor(kPlainFill);
        canvas->FillRect({progress.Left, progress.Top, progress.Right, progress.Bottom});
    }
    DrawProgressText(canvas);
}

void TskSkinGauge::DrawFill(TBitmap* image)
{
    const TRect pr = GaugeProgressRect(m_progressArea, m_range.Value, m_range.Min, m_range.Max, m_vertical);
    if (RectWidth(pr) == 0 || RectHeight(pr) == 0 || !Picture())
        return;
    const TGaugeSkin& s = m_skin;
    const TRect& src = s.progressRect;
    const int b = s.beginOffset;
    const int e = s.endOffset;
    TBitmap fill;
    fill.SetSize(RectWidth(pr), RectHeight(pr));
    TCanvas* canvas = fill.Canvas();
    const int w = fill.Width();
    const int h = fill.Height();
    const int length = m_vertical ? h : w;
    if (length - b - e > 0) {
        const TRect m = m_vertical ? TRect{0, b, w, h - e} : TRect{b, 0, w - e, h};
        const TRect ms = m_vertical ? TRect{src.Left, src.Top + b, src.Right, src.Bottom - e}
                                    : TRect{src.Left + b, src.Top, src.Right - e, src.Bottom};
        const int span = m_vertical ? RectHeight(m) : RectWidth(m);
        const int tile = m_vertical ? RectHeight(ms) : RectWidth(ms);
        if (tile <= 0)
            return;  // no middle to tile with: no fill (the text is drawn all the same)
        if (s.progressStretch) {
            CopyPictureRect(canvas, m, Picture(), ms);
        } else {
            for (int i = 0; i <= span / tile; ++i) {
                const int g = std::max(0, (i + 1) * tile - span);
                if (m_vertical)
                    CopyPictureRect(canvas, {m.Left, m.Bottom - i * tile - tile + g, m.Right, m.Bottom - i * tile}, Picture(),
                             {ms.Left, ms.Top + g, ms.Right, ms.Bottom});
                else
                    CopyPictureRect(canvas, {m.Left + i * tile, m.Top, m.Left + i * tile + tile - g, m.Bottom}, Picture(),
                             {ms.Left, ms.Top, ms.Right - g, ms.Bottom});
            }
        }
    }
    if (m_vertical) {
        CopyPictureRect(canvas, {0, 0, w, b}, Picture(), {src.Left, src.Top, src.Right, src.Top + b});
        CopyPictureRect(canvas, {0, h - e, w, h}, Picture(), {src.Left, src.Bottom - e, src.Right, src.Bottom});
    } else {
        CopyPictureRect(canvas, {0, 0, b, h}, Picture(), {src.Left, src.Top, src.Left + b, src.Bottom});
        CopyPictureRect(canvas, {w - e, 0, w, h}, Picture(), {src.Right - e, src.Top, src.Right, src.Bottom});
    }
    if (s.progressTransparent) {
        fill.SetTransparentColor(static_cast<TColor>(s.progressTransparentColor));
        fill.SetTransparent(true);
    }
    image->Canvas()->Draw(pr.Left, pr.Top, &fill);
}

void TskSkinGauge::DrawSkinBody(TBitmap* bitmap, bool withText)
{
    TskSkinCustomControl::DrawSkinImage(bitmap);
    const TRect pr = GaugeProgressRect(m_progressArea, m_range.Value, m_range.Min, m_range.Max, m_vertical);
    if (OnGaugePaint) {
        OnGaugePaint(bitmap->Canvas(), m_progressArea, pr);
        return;
    }
    DrawFill(bitmap);
    if (!withText)
        return;
    if (!m_textAlphaBlend || !HasText()) {
        DrawProgressText(bitmap->Canvas());
        return;
    }
    TBitmap withoutText;
    withoutText.Assign(bitmap);
    DrawProgressText(bitmap->Canvas());
    TskEffectBmp mixed(bitmap->Handle());
    TskEffectBmp plain(withoutText.Handle());
    mixed.Morph(&plain, 1 - m_textAlphaBlendValue / 255.0L);
    mixed.Draw(bitmap->Canvas()->Handle(), 0, 0);
}

void TskSkinGauge::DrawSkinImage(TBitmap* bitmap) { DrawSkinBody(bitmap, true); }

void TskSkinGauge::Paint()
{
    if (!Skinned() || m_useSkinSize) {
        TskSkinCustomControl::Paint();
        return;
    }
    if (Width() < 1 || Height() < 1)
        return;
    LoadSkinEntry();
    // The skin's picture at the size its entry allows, stretched onto the control.
    int width = Width();
    int height = Height();
    m_useSkinSize = true;
    FitToSkin(width, height);
    m_useSkinSize = false;
    TBitmap body;
    body.SetSize(width, height);
    DrawSkinRectInto(Geometry(), &body, Picture(), SkinRect(), width, height, false);
    const TRect pr = GaugeProgressRect(m_progressArea, m_range.Value, m_range.Min, m_range.Max, m_vertical);
    if (OnGaugePaint)
        OnGaugePaint(body.Canvas(), m_progressArea, pr);
    else
        DrawFill(&body);
    TBitmap image;
    image.SetSize(Width(), Height());
    image.Canvas()->StretchDraw({0, 0, Width(), Height()}, &body);
    DrawProgressText(image.Canvas());
    PresentSkinPicture(this, Canvas(), &image, AlphaBlend(), AlphaBlendValue());
}

void TskSkinGauge::Dispatch(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND) {
        PaintIntoEraseDC(message);
        return;
    }
    TskSkinCustomControl::Dispatch(message);
}
