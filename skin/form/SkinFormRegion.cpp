// The skinned form's answers to the system's hit tests, and its window region from the skin mask.
#include "skin/form/SkinForm.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"

// ---- hit testing -----------------------------------------------------------------------------------

TskHitState TskSkinForm::HitState() const
{
    TskHitState s;
    s.Width = m_newWidth;
    s.Height = m_newHeight;
    s.Maximized = m_formState == wsMaximized;
    s.Minimized = m_formState == wsMinimized;
    s.RolledUp = m_rolledUp;
    s.Sizeable = m_sizeable;
    s.ObjectHovered = m_activeObject != -1;
    s.InSizeMove = m_inSizeMove;
    return s;
}

TskHitCode TskSkinForm::DefaultHitTest(TPoint p)
{
    const TRect caption = GetDefCaptionRect();
    const TskDefaultFrame frame{m_newWidth, m_newHeight, GetDefCaptionHeight(), GetDefButtonSize()};
    return ::DefaultHitTest(HitState(), frame, caption, p);
}

TskHitCode TskSkinForm::SkinHitTest(TPoint p)
{
    TakeFormSize();
    CalcSkinLayout();
    return ::SkinHitTest(HitState(), m_layout, m_skinData->FormInfo().borderwidth, CaptionObjectRects(),
                         MaskPartsForHitTest(), p);
}

TskHitCode TskSkinForm::ClientHitTest(TPoint p)
{
    TakeFormSize();
    CalcSkinLayout();
    return ::ClientHitTest(HitState(), m_layout, m_skinData->FormInfo().borderwidth, MaskPartsForHitTest(), p);
}

bool TskSkinForm::PointInMask(TPoint p)
{
    TskMaskParts* parts = MaskPartsForHitTest();
    return !parts || ::PointInMask(*parts, p);
}

TskMaskParts* TskSkinForm::MaskPartsForHitTest()
{
    if (!m_skinned || m_skinData->Mask()->Empty())
        return nullptr;
    if (!m_maskParts || m_maskPartsWidth != m_newWidth || m_maskPartsHeight != m_newHeight)
        BuildMaskPartsForSize();
    return m_maskParts ? &*m_maskParts : nullptr;
}

void TskSkinForm::BuildMaskPartsForSize()
{
    m_maskParts.reset();
    if (!m_maskPixels)
        m_maskPixels = std::make_unique<TFBitmap>(m_skinData->Mask()->Handle());
    const TskFormInfo& info = m_skinData->FormInfo();
    const TskImageFrame source{info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint,
                               info.maskrectarea};
    const TskImageFrame target{m_layout.LT, m_layout.RT, m_layout.LB, m_layout.RB, m_layout.MaskArea};
    m_maskParts = BuildMaskParts(source, target, m_maskPixels->Pixels(), m_newWidth);
    m_maskPartsWidth = m_newWidth;
    m_maskPartsHeight = m_newHeight;
}

TPoint TskSkinForm::ScreenToWindowPoint(TPoint screen) const
{
    if (IsMDIChild()) {
        const POINT client = m_form->ScreenToClient({screen.X, screen.Y});
        const TPoint offset = m_skinned ? TPoint{m_layout.ClientRectInWindow.Left, m_layout.ClientRectInWindow.Top}
                                        : TPoint{kDefaultBorder, GetDefCaptionHeight() + kDefaultBorder};
        return {client.x + offset.X, client.y + offset.Y};
    }
    if (m_form->HandleAllocated()) {
        RECT window{};
        ::GetWindowRect(m_form->Handle(), &window);
        return {screen.X - window.left, screen.Y - window.top};
    }
    return {screen.X - m_form->Left(), screen.Y - m_form->Top()};
}

// ---- the window region ---------------------------------------------------------------------------

namespace {

bool IsWindowRegion(HWND window, HRGN region)
{
    TOwnedRegion current(::CreateRectRgn(0, 0, 0, 0));
    return current.Get() && ::GetWindowRgn(window, current.Get()) != ERROR && ::EqualRgn(current.Get(), region);
}

}  // namespace

void TskSkinForm::SetWindowRegion(HRGN region)
{
    // The shape the window already has (a WM_SIZE that kept the size, as the first show's) changes
    // nothing on screen; setting it again would only redraw the whole window once more.
    if (region && m_region && IsWindowRegion(m_form->Handle(), region)) {
        ::DeleteObject(region);
        return;
    }
    // The system owns a region it was given: it deletes the old one itself.
    if (::SetWindowRgn(m_form->Handle(), region, TRUE))
        m_region = region;
    else if (region)
        ::DeleteObject(region);
}

void TskSkinForm::SetFormRegion(bool full)
{
    if (!m_form->HandleAllocated())
        return;
    if (!m_skinnable || (m_form->BorderStyle() == bsNone && m_supportNCArea)) {
        if (m_region) {
            ::SetWindowRgn(m_form->Handle(), nullptr, TRUE);
            m_region = nullptr;
        }
        return;
    }
    SetWindowRegion(BuildFormRegion(full));
}

HRGN TskSkinForm::BuildFormRegion(bool full)
{
    TakeFormSize();
    const bool masked = m_skinned && !m_skinData->Mask()->Empty();
    if (!masked || (IsMDIChild() && m_formState == wsMaximized)) {
        if (!m_skinned)
            m_maskParts.reset();
        return ::CreateRectRgn(0, 0, m_newWidth, m_newHeight);
    }
    if (!full) {
        HRGN region = nullptr;
        CreateRegionFromMask(region, m_skinData->Mask());
        return region;
    }
    CalcSkinLayout();
    // The shape is prepared once per skin from the mask's runs; the pixel strips the hit test reads
    // are made only when a hit test asks for them.
    const TskFormInfo& info = m_skinData->FormInfo();
    if (!m_maskShape) {
        if (!m_maskPixels)
            m_maskPixels = std::make_unique<TFBitmap>(m_skinData->Mask()->Handle());
        m_maskShape.emplace(m_maskPixels->Pixels(), TskImageFrame{info.lefttoppoint, info.righttoppoint,
                                                                  info.leftbottompoint, info.rightbottompoint,
                                                                  info.maskrectarea});
    }
    const TskImageFrame target{m_layout.LT, m_layout.RT, m_layout.LB, m_layout.RB, m_layout.MaskArea};
    const auto rects = m_maskShape->RectsAt(target, m_newWidth);
    // Smaller than the fixed corners: no shape can be laid out, the window stays whole.
    if (!rects)
        return ::CreateRectRgn(0, 0, m_newWidth, m_newHeight);
    return RegionFromRects(*rects, {0, 0, m_newWidth, m_newHeight});
}

void TskSkinForm::SetRollUpRegion()
{
    if (!m_form->HandleAllocated() || !m_skinned)
        return;
    TBitmap* mask = m_skinData->RollUpMask();
    if (mask->Empty()) {
        if (m_region) {
            ::SetWindowRgn(m_form->Handle(), nullptr, TRUE);
            m_region = nullptr;  // the handle went with the region: nothing is set any more
        }
        return;
    }
    const TskFormInfo& info = m_skinData->FormInfo();
    TBitmap widened;
    TBitmap* shape = mask;
    if (info.rollupleftpoint.X < info.rolluprightpoint.X) {
        TakeFormSize();
        CreateHSkinImage(info.rollupleftpoint.X, mask->Width() - info.rolluprightpoint.X, &widened, mask,
                         {0, 0, mask->Width(), mask->Height()}, m_newWidth, mask->Height(), info.stretcheffect);
        shape = &widened;
    }
    HRGN region = nullptr;
    CreateRegionFromMask(region, shape);
    if (region)
        SetWindowRegion(region);
}
