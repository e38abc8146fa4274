#include "skin/controls/SkinBevel.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Pen.h"
#include "toolkit/controls/WinControl.h"

namespace {

constexpr TColor kDesignSpacerColour = 0x00FFD8CE;

void PublishSkinBevel(TPublisher<TskSkinBevel>& p)
{
    p.Property(L"SkinData", L"TskSkinData", &TskSkinBevel::SkinData, &TskSkinBevel::SetSkinData)
        .Property(L"SkinDataName", L"String", &TskSkinBevel::SkinDataName, &TskSkinBevel::SetSkinDataName)
        .Property(L"DividerMode", L"Boolean", &TskSkinBevel::DividerMode, &TskSkinBevel::SetDividerMode);
}

}  // namespace

TskSkinBevel::TskSkinBevel(TComponent* owner) : TBevel(owner)
{
    PublishProperties<TskSkinBevel, TBevel>(&PublishSkinBevel);
}

TskSkinBevel::~TskSkinBevel() { SetComponentReference<TskSkinData>(this, m_skinData, nullptr); }

void TskSkinBevel::SetSkinData(TskSkinData* value)
{
    SetComponentReference(this, m_skinData, value);
    ApplySkin();
}

void TskSkinBevel::SetDividerMode(bool value)
{
    m_dividerMode = value;
    Invalidate();
}

void TskSkinBevel::Notification(TComponent* component, TOperation operation)
{
    TBevel::Notification(component, operation);
    if (operation == opRemove && component == m_skinData) {
        m_skinData = nullptr;
        m_skinIndex = -1;
    }
}

void TskSkinBevel::ApplySkin()
{
    m_skinIndex = SkinEntryIndexOf(m_skinData, m_skinDataName);
    if (m_skinIndex == -1) {
        m_lightColor = clBtnHighlight;
        m_darkColor = clBtnShadow;
    } else if (auto* entry = dynamic_cast<TskDataSkinBevel*>(SkinEntryAt(m_skinData, m_skinIndex))) {
        m_lightColor = static_cast<TColor>(entry->lightcolor);
        m_darkColor = static_cast<TColor>(entry->darkcolor);
    }
    Invalidate();
}

void TskSkinBevel::SetBounds(int left, int top, int width, int height)
{
    // A separator in a tool bar sits in the middle of the bar's row, whether the bar centres its
    // other children or not.
    if (dynamic_cast<IskSpeedButtonBar*>(Parent())) {
        const RECT r = GetAdjustedClientRect(Parent());
        top = r.top + (r.bottom - r.top) / 2 - height / 2;
    }
    TBevel::SetBounds(left, top, width, height);
}

void TskSkinBevel::Paint()
{
    if (ComponentState().Contains(csDesigning) && Shape() == bsSpacer) {
        // Only the designer sees where a spacer lies.
        TCanvas* canvas = Canvas();
        canvas->Pen()->SetStyle(psDot);
        canvas->Pen()->SetMode(pmXor);
        canvas->Pen()->SetColor(kDesignSpacerColour);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle({0, 0, Width(), Height()});
        return;
    }
    if (m_dividerMode)
        DrawGroove();
    else
        DrawShape(m_lightColor, m_darkColor);
}

void TskSkinBevel::DrawGroove()
{
    if (Shape() == bsSpacer)
        return;
    const int w = Width();
    const int h = Height();
    const bool across = Shape() == bsTopLine || Shape() == bsBottomLine;
    const RECT r = across ? RECT{2, h / 2 - 1, w - 2, h / 2} : RECT{w / 2 - 1, 2, w / 2, h - 2};
    const bool lowered = Style() == bsLowered;
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetMode(pmCopy);
    DrawBox(r, lowered ? m_darkColor : m_lightColor, lowered ? m_lightColor : m_darkColor);
}
