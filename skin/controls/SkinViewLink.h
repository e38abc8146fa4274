#pragma once
// What the skinned tree view and list view share: the link to the skin and its entry, the default
// font and colour of the unskinned look, the colours and font an entry gives the native view, and
// the two external skin scroll bars that stand in for the native ones (shown and hidden as the
// native scroll state asks, the horizontal one showing the corner square while the vertical one
// shows). The view owns one and hands it its window messages' outcomes.
#include "rtl/Event.h"
#include "rtl/String.h"
#include "skin/controls/SkinViewBars.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/graphics/Color.h"

#include <windows.h>

#include <memory>

class TFont;
class TskDataSkinControl;
class TskSkinData;
class TskSkinScrollBar;
class TWinControl;
struct TMessage;
struct TskSkinFontKeys;

class TskSkinViewLink {
public:
    TskSkinViewLink(TWinControl& view, const wchar_t* skinDataName);
    ~TskSkinViewLink();
    TskSkinViewLink(const TskSkinViewLink&) = delete;
    TskSkinViewLink& operator=(const TskSkinViewLink&) = delete;

    TskSkinData* SkinData() const { return m_skinData; }
    // Follows the container's free notification; answers whether it holds a skin to apply.
    bool LinkSkinData(TskSkinData* value);
    const String& SkinDataName() const { return m_skinDataName; }
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    // A copy of value; while unskinned the view's font too.
    void SetDefaultFont(TFont* value);
    TColor DefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(TColor value) { m_defaultColor = value; }
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    TskSkinScrollBar* VScrollBar() const { return m_vScrollBar; }
    TskSkinScrollBar* HScrollBar() const { return m_hScrollBar; }
    // The bar is enabled, hidden until the view needs it, and scrolls the view through onChange.
    void LinkVScrollBar(TskSkinScrollBar* value, const TNotifyEvent& onChange);
    void LinkHScrollBar(TskSkinScrollBar* value, const TNotifyEvent& onChange);
    // A linked component that goes is no longer linked.
    void Forget(TComponent* component);

    // -1 while unskinned.
    int SkinIndex() const { return m_skinIndex; }
    TskDataSkinControl* SkinEntry() const;
    // Finds the entry again and gives the view its colour and font: the entry's when it is of the
    // view's own description class Entry, the defaults while unskinned; an entry of another class
    // changes neither.
    template <class Entry>
    void ApplyEntryLook()
    {
        LookUpSkinIndex();
        const auto* entry = dynamic_cast<const Entry*>(SkinEntry());
        ApplyLook(entry, entry ? entry->bgcolor : 0);
    }

    // Set while the view changes the bars' visibility or re-aligns its parent: the messages those
    // changes cause must not mirror the bars again.
    bool BarUpdating() const { return m_barUpdating; }
    class TBarUpdate {
    public:
        explicit TBarUpdate(TskSkinViewLink& link) : m_link(link), m_was(link.m_barUpdating) { link.m_barUpdating = true; }
        ~TBarUpdate() { m_link.m_barUpdating = m_was; }
        TBarUpdate(const TBarUpdate&) = delete;
        TBarUpdate& operator=(const TBarUpdate&) = delete;

    private:
        TskSkinViewLink& m_link;
        bool m_was;
    };

    // The native bar of the view's window (SB_VERT or SB_HORZ). A native bar that the control has
    // hidden reads as an empty range: Wine keeps the range of a hidden bar as it last was.
    TskNativeScroll NativeScroll(int bar) const;
    // Shows or hides the bar as mirror says (with the bar-update flag set) and, when shown, gives it
    // the range and steps; answers whether its visibility changed.
    bool Mirror(TskSkinScrollBar* bar, const TskBarMirror& mirror);
    // Hides a shown bar; answers whether it was shown.
    bool HideBar(TskSkinScrollBar* bar);
    // The horizontal bar shows the corner square while the vertical one shows; an aligned view whose
    // bars came or went has its parent re-align its controls once.
    void FinishMirror(bool visibilityChanged);
    // Each aligned bar is placed again by its parent.
    void RealignBars();
    // The bars show and hide with the view.
    void ShowBarsWithView(bool visible);
    // Answers what the view answers alike whatever its class: no non-client area (so neither frame
    // nor native bars ever show) and nothing painted for the skin paint query (12851). False for
    // every other message.
    bool AnswerFrameMessage(TMessage& message) const;

private:
    void LookUpSkinIndex();
    void ApplyLook(const TskSkinFontKeys* fontKeys, int bgcolor);
    void LinkBar(TskSkinScrollBar*& slot, TskSkinScrollBar* value, const TNotifyEvent& onChange);

    TWinControl& m_view;
    TskSkinData* m_skinData = nullptr;
    String m_skinDataName;
    std::unique_ptr<TFont> m_defaultFont;
    TColor m_defaultColor = clWindow;
    bool m_useSkinFont = true;
    TskSkinScrollBar* m_vScrollBar = nullptr;
    TskSkinScrollBar* m_hScrollBar = nullptr;
    int m_skinIndex = -1;
    bool m_barUpdating = false;
};
