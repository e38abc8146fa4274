#pragma once
// The published properties that controls share, in groups: each control class publishes the
// groups it shows (a label has no TabOrder, an edit no Caption) plus its own properties.
#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/controls/WinControl.h"

enum TPublishedGroup {
    pgAlign,          // Align
    pgAnchors,        // Anchors
    pgCaption,        // Caption ("TCaption")
    pgText,           // Text ("TCaption")
    pgColor,          // Color, ParentColor
    pgFont,           // Font, ParentFont
    pgEnabled,        // Enabled
    pgVisible,        // Visible
    pgHints,          // ShowHint, ParentShowHint
    pgClickEvents,    // OnClick, OnDblClick
    pgMouseEvents,    // OnMouseDown, OnMouseMove, OnMouseUp
    pgMouseEnterLeave,  // OnMouseEnter, OnMouseLeave
    pgResize,         // OnResize
    pgTabs,           // TabOrder, TabStop (windowed controls)
    pgFocusEvents,    // OnEnter, OnExit (windowed controls)
    pgKeyEvents,      // OnKeyDown, OnKeyPress, OnKeyUp (windowed controls)
    pgParentBackground,  // ParentBackground (windowed controls)
    pgPopupMenu,      // PopupMenu
    pgAction,         // Action
    pgBiDiMode,       // BiDiMode, ParentBiDiMode
};
using TPublishedGroups = TSet<TPublishedGroup>;

void RegisterControlEnums();

template <typename C>
void PublishControlGroups(TPublisher<C>& p, const TPublishedGroups& groups)
{
    RegisterControlEnums();
    if (groups.Contains(pgAlign))
        p.Property(L"Align", L"TAlign", &TControl::Align, &TControl::SetAlign);
    if (groups.Contains(pgAnchors))
        p.Property(L"Anchors", L"TAnchors", &TControl::Anchors, &TControl::SetAnchors);
    if (groups.Contains(pgCaption))
        p.Property(L"Caption", L"TCaption", &TControl::Caption, &TControl::SetCaption);
    if (groups.Contains(pgText))
        p.Property(L"Text", L"TCaption", &TControl::Text, &TControl::SetText);
    if (groups.Contains(pgColor)) {
        p.Color(L"Color", &TControl::Color, &TControl::SetColor);
        p.Property(L"ParentColor", L"Boolean", &TControl::ParentColor, &TControl::SetParentColor);
    }
    if (groups.Contains(pgFont)) {
        p.Property(L"Font", L"TFont", &TControl::Font, &TControl::SetFont);
        p.Property(L"ParentFont", L"Boolean", &TControl::ParentFont, &TControl::SetParentFont);
    }
    if (groups.Contains(pgEnabled))
        p.Property(L"Enabled", L"Boolean", &TControl::Enabled, &TControl::SetEnabled);
    if (groups.Contains(pgVisible))
        p.Property(L"Visible", L"Boolean", &TControl::Visible, &TControl::SetVisible);
    if (groups.Contains(pgHints)) {
        p.Property(L"ShowHint", L"Boolean", &TControl::ShowHint, &TControl::SetShowHint);
        p.Property(L"ParentShowHint", L"Boolean", &TControl::ParentShowHint, &TControl::SetParentShowHint);
    }
    if (groups.Contains(pgClickEvents)) {
        p.Property(L"OnClick", L"TNotifyEvent", &TControl::OnClick, &TControl::OnClick);
        p.Property(L"OnDblClick", L"TNotifyEvent", &TControl::OnDblClick, &TControl::OnDblClick);
    }
    if (groups.Contains(pgMouseEvents)) {
        p.Property(L"OnMouseDown", L"TMouseEvent", &TControl::OnMouseDown, &TControl::OnMouseDown);
        p.Property(L"OnMouseMove", L"TMouseMoveEvent", &TControl::OnMouseMove, &TControl::OnMouseMove);
        p.Property(L"OnMouseUp", L"TMouseEvent", &TControl::OnMouseUp, &TControl::OnMouseUp);
    }
    if (groups.Contains(pgMouseEnterLeave)) {
        p.Property(L"OnMouseEnter", L"TNotifyEvent", &TControl::OnMouseEnter, &TControl::OnMouseEnter);
        p.Property(L"OnMouseLeave", L"TNotifyEvent", &TControl::OnMouseLeave, &TControl::OnMouseLeave);
    }
    if (groups.Contains(pgPopupMenu))
        p.Property(L"PopupMenu", L"TPopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    if (groups.Contains(pgAction))
        p.Property(L"Action", L"TBasicAction", &TControl::Action, &TControl::SetAction);
    if (groups.Contains(pgBiDiMode)) {
        p.Property(L"BiDiMode", L"TBiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode);
        p.Property(L"ParentBiDiMode", L"Boolean", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode);
    }
    if (groups.Contains(pgResize))
        p.Property(L"OnResize", L"TNotifyEvent", &TControl::OnResize, &TControl::OnResize);
    if constexpr (std::is_base_of_v<TWinControl, C>) {
        if (groups.Contains(pgTabs)) {
            p.Property(L"TabOrder", L"TTabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
            p.Property(L"TabStop", L"Boolean", &TWinControl::TabStop, &TWinControl::SetTabStop);
        }
        if (groups.Contains(pgFocusEvents)) {
            p.Property(L"OnEnter", L"TNotifyEvent", &TWinControl::OnEnter, &TWinControl::OnEnter);
            p.Property(L"OnExit", L"TNotifyEvent", &TWinControl::OnExit, &TWinControl::OnExit);
        }
        if (groups.Contains(pgKeyEvents)) {
            p.Property(L"OnKeyDown", L"TKeyEvent", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown);
            p.Property(L"OnKeyPress", L"TKeyPressEvent", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
            p.Property(L"OnKeyUp", L"TKeyEvent", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp);
        }
        if (groups.Contains(pgParentBackground))
            p.Property(L"ParentBackground", L"Boolean", &TWinControl::ParentBackground,
                       &TWinControl::SetParentBackground);
    }
}
