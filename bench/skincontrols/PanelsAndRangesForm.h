#pragma once
// The bench's second form: the panels, boxes and ranges on a 640 x 400 panel (a panel with a checked
// caption, a group box, a paint panel, a radio group of three, six check boxes, four radio boxes, two
// gauges, a horizontal and a vertical scroll bar, a track bar, a status bar with its grip, a link
// label, and a tree view and a report list view with their external skin bars), skinned and
// unskinned as a whole.
#include <functional>
#include <vector>

class TskSkinData;
class TComponent;
class TControl;
class TWinControl;

class TPanelsAndRangesForm {
public:
    // The controls are owned by owner and placed on parent.
    TPanelsAndRangesForm(TComponent* owner, TWinControl* parent);
    // Every control of the form takes skin (nullptr: the plain looks).
    void SetSkinData(TskSkinData* skin);
    // Shows or hides the tree and list views with their bars, or every other control.
    void ShowViews(bool visible);
    void ShowOthers(bool visible);

private:
    void AddPanels();
    void AddBoxes();
    void AddRanges();
    void AddViews();

    TComponent* m_owner;
    TWinControl* m_parent;
    std::vector<std::function<void(TskSkinData*)>> m_skinSetters;
    std::vector<TControl*> m_views;
    std::vector<TControl*> m_others;
};
