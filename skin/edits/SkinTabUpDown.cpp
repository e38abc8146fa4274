#include "skin/edits/SkinTabUpDown.h"

#include "skin/edits/SkinUpDown.h"

TskTabUpDownScroller::TskTabUpDownScroller(const TskTabScrollerSetup& setup)
    : TComponent(nullptr), m_upDown(new TskSkinUpDown(setup.PageControl))
{
    m_upDown->FreeNotification(this);
    m_upDown->SetOrientation(udHorizontal);
    m_upDown->SetParent(setup.PageControl);
    m_upDown->SetBounds(m_upDown->Left(), m_upDown->Top(), setup.Width, setup.Height);
    m_upDown->SetMin(0);
    m_upDown->SetMax(setup.Max);
    m_upDown->SetPosition(setup.Position);  // before OnChange: making the scroller scrolls nothing
    m_upDown->SetIncrement(1);
    m_upDown->OnChange = [this, onChange = setup.OnChange](TObject*) {
        if (!m_quiet && onChange)
            onChange();
    };
    m_upDown->SetSkinDataName(setup.SkinDataName);
    m_upDown->SetSkinData(setup.SkinData);
    m_upDown->SetVisible(true);
}

TskTabUpDownScroller::~TskTabUpDownScroller() { delete m_upDown; }

void TskTabUpDownScroller::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_upDown)
        m_upDown = nullptr;
}

TControl* TskTabUpDownScroller::Control() { return m_upDown; }

int TskTabUpDownScroller::Position() const { return m_upDown ? m_upDown->Position() : 0; }

void TskTabUpDownScroller::SetPosition(int position)
{
    // The page control follows its tabs here; only the user's clicks may scroll them.
    if (!m_upDown)
        return;
    m_quiet = true;
    m_upDown->SetPosition(position);
    m_quiet = false;
}

void TskTabUpDownScroller::SetMax(int max)
{
    if (m_upDown)
        m_upDown->SetMax(max);
}

std::unique_ptr<IskTabScroller> MakeTabUpDownScroller(const TskTabScrollerSetup& setup)
{
    return std::make_unique<TskTabUpDownScroller>(setup);
}

void InstallSkinTabScroller() { SetTabScrollerMaker(&MakeTabUpDownScroller); }
