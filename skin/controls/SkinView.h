#pragma once
// The base the skinned tree and list views share over their native view class: the skin link and its
// properties, the two external skin scroll bars, the frame and native bars kept out of sight (no
// non-client area at all), the answer to the skin paint query, and the bars showing with the view.
// Each view mirrors its own scroll state and scrolls itself when a bar moves.
#include "skin/form/SkinControlWalk.h"
#include "skin/controls/SkinViewLink.h"
#include "toolkit/objects/Messages.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/controls/WinControl.h"

template <class NativeView>
class TskSkinView : public NativeView, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the view here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkApplySkin() override { ApplySkin(); }

    TskSkinView(TComponent* owner, const wchar_t* skinDataName) : NativeView(owner), m_link(*this, skinDataName)
    {
        PublishProperties<TskSkinView, NativeView>([](TPublisher<TskSkinView>&) {});
    }

    TskSkinData* SkinData() const { return m_link.SkinData(); }
    // Re-skins at once when the container holds a skin (not while designing).
    void SetSkinData(TskSkinData* value)
    {
        if (m_link.LinkSkinData(value))
            ApplySkin();
    }
    const String& SkinDataName() const { return m_link.SkinDataName(); }
    void SetSkinDataName(const String& value) { m_link.SetSkinDataName(value); }
    TFont* DefaultFont() const { return m_link.DefaultFont(); }
    void SetDefaultFont(TFont* value) { m_link.SetDefaultFont(value); }
    TColor DefaultColor() const { return m_link.DefaultColor(); }
    void SetDefaultColor(TColor value) { m_link.SetDefaultColor(value); }
    bool UseSkinFont() const { return m_link.UseSkinFont(); }
    void SetUseSkinFont(bool value) { m_link.SetUseSkinFont(value); }
    TskSkinScrollBar* VScrollBar() const { return m_link.VScrollBar(); }
    void SetVScrollBar(TskSkinScrollBar* value)
    {
        m_link.LinkVScrollBar(value, TNotifyEvent(this, &TskSkinView::VScrollBarChange));
        UpdateScrollBars();
    }
    TskSkinScrollBar* HScrollBar() const { return m_link.HScrollBar(); }
    void SetHScrollBar(TskSkinScrollBar* value)
    {
        m_link.LinkHScrollBar(value, TNotifyEvent(this, &TskSkinView::HScrollBarChange));
        UpdateScrollBars();
    }
    int SkinIndex() const { return m_link.SkinIndex(); }

    // The skinned form calls it after its container loaded another skin.
    virtual void ApplySkin() = 0;
    // Mirrors the native scroll state onto the external bars.
    virtual void UpdateScrollBars() = 0;

protected:
    virtual void VScrollBarChange(TObject* sender) = 0;
    virtual void HScrollBarChange(TObject* sender) = 0;

    void Notification(TComponent* component, TOperation operation) override
    {
        NativeView::Notification(component, operation);
        if (operation == opRemove)
            m_link.Forget(component);
    }
    void CreateParams(TCreateParams& params) override
    {
        NativeView::CreateParams(params);
        params.Style &= ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL);
    }
    void Dispatch(TMessage& message) override
    {
        if (m_link.AnswerFrameMessage(message))
            return;
        NativeView::Dispatch(message);
        if (message.Msg == CM_VISIBLECHANGED)
            m_link.ShowBarsWithView(this->Visible());
    }
    bool Loading() const { return this->ComponentState().Contains(csLoading); }

    TskSkinViewLink m_link;
};
