#pragma once
// The page control's tab scroller made of the skinned up-down. The page control (in the controls
// layer below) only knows IskTabScroller; this layer plugs the up-down in with
// InstallSkinTabScroller.
#include "skin/controls/SkinTabScroller.h"
#include "toolkit/objects/Classes.h"

#include <memory>

class TskSkinUpDown;

// A horizontal up-down owned by and placed on the page control, drawn from the up-down entry the
// page control's skin entry names. A click on an arrow steps Position and tells the page control.
// A component itself only to hear of the up-down's end (see m_upDown).
class TskTabUpDownScroller : public TComponent, public IskTabScroller {
public:
    explicit TskTabUpDownScroller(const TskTabScrollerSetup& setup);
    ~TskTabUpDownScroller() override;

    TControl* Control() override;
    int Position() const override;
    void SetPosition(int position) override;
    void SetMax(int max) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Owned by the page control as a component and freed here when the tabs fit again; a page
    // control being destroyed frees its components before its scroller, so the free notification
    // clears this and the scroller outliving its up-down only forgets it.
    TskSkinUpDown* m_upDown = nullptr;
    bool m_quiet = false;
};

std::unique_ptr<IskTabScroller> MakeTabUpDownScroller(const TskTabScrollerSetup& setup);

// Makes every skinned page control of the process scroll its tabs with the skinned up-down.
// Idempotent. Any program that links the up-down gets it from start-up (see SkinUpDown.cpp); a
// program that uses page controls without naming the up-down calls it once before showing them.
void InstallSkinTabScroller();
