#pragma once
// The system tree view in a skin's colours and font (entry "treeview"), with its native scroll bars
// replaced by two external skin scroll bars that its owner places beside it: the view mirrors its
// scroll state onto them after every message that can change it, and moving them scrolls the view.
// The view has no non-client area, so native bars the control still makes are never seen; their
// range and position stay readable.
#include "skin/controls/SkinView.h"
#include "toolkit/controls/TreeView.h"

class TskSkinCustomTreeView : public TskSkinView<TCustomTreeView> {
public:
    explicit TskSkinCustomTreeView(TComponent* owner);
    ~TskSkinCustomTreeView() override;

    void ApplySkin() override;
    void UpdateScrollBars() override;

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Change(TTreeNode* node) override;
    void VScrollBarChange(TObject* sender) override;
    void HScrollBarChange(TObject* sender) override;

private:
    LRESULT CustomDrawItem(NMTVCUSTOMDRAW& draw);
};
