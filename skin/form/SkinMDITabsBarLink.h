#pragma once
// The MDI tabs bar is a control of a layer above the skin engine (it drops skinned menus). An MDI
// main form's skinned form names the bar standing on it through this interface (SetMDITabsBar,
// which the bar calls when it is linked to the form); each skinned child then tells the main form's
// bar when it is shown, hidden, renamed, activated or gone.
class TForm;

class TskMDITabsBarLink {
public:
    // A tab for the child, unless it has one already.
    virtual void AddTab(TForm* child) = 0;
    // The child's tab goes (nothing when it has none).
    virtual void RemoveTab(TForm* child) = 0;
    // The child's caption changed: its tab is drawn again.
    virtual void ChildCaptionChanged(TForm* child) = 0;
    // The main form's active child changed (or one went): the tabs' active flags follow it.
    virtual void UpdateActiveTab() = 0;

protected:
    ~TskMDITabsBarLink() = default;
};
