#pragma once
// The system tree view in a skin's colours and font (entry "treeview"), with its native scroll bars
// replaced by two external skin scroll bars that its owner places beside it: the view mirrors its
// scroll state onto them after every message that can change it, and moving them scrolls the view.
// The view has no non-client area, so native bars the control still makes are never seen; their
// range and position stay readable.
#include "skin/controls/SkinViewLink.h"
#include "toolkit/TreeView.h"

class TskSkinCustomTreeView : public TCustomTreeView {
public:
    explicit TskSkinCustomTreeView(TComponent* owner);
    ~TskSkinCustomTreeView() override;

    TskSkinData* SkinData() const { return m_link.SkinData(); }
    // Re-skins at once when the container holds a skin (not while designing).
    void SetSkinData(TskSkinData* value);
    const String& SkinDataName() const { return m_link.SkinDataName(); }
    void SetSkinDataName(const String& value) { m_link.SetSkinDataName(value); }
    TFont* DefaultFont() const { return m_link.DefaultFont(); }
    void SetDefaultFont(TFont* value) { m_link.SetDefaultFont(value); }
    TColor DefaultColor() const { return m_link.DefaultColor(); }
    void SetDefaultColor(TColor value) { m_link.SetDefaultColor(value); }
    bool UseSkinFont() const { return m_link.UseSkinFont(); }
    void SetUseSkinFont(bool value) { m_link.SetUseSkinFont(value); }
    TskSkinScrollBar* VScrollBar() const { return m_link.VScrollBar(); }
    void SetVScrollBar(TskSkinScrollBar* value);
    TskSkinScrollBar* HScrollBar() const { return m_link.HScrollBar(); }
    void SetHScrollBar(TskSkinScrollBar* value);
    int SkinIndex() const { return m_link.SkinIndex(); }

    // The skinned form calls it after its container loaded another skin.
    virtual void ApplySkin();
    // Mirrors the native scroll state onto the external bars.
    void UpdateScrollBars();

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void CreateParams(TCreateParams& params) override;
    void Change(TTreeNode* node) override;

private:
    void VScrollBarChange(TObject* sender);
    void HScrollBarChange(TObject* sender);
    bool Loading() const { return ComponentState().Contains(csLoading); }

    TskSkinViewLink m_link;
};
