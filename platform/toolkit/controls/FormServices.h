#pragma once
// What the controls ask of the forms and the application, which stand above them: the form a control
// sits on, the screen's cursor, the application's window. Declared here and defined up there
// (Form.cpp, Screen.cpp, Application.cpp), so a control includes nothing above its own room, while
// every program that uses a control still links the form, screen and application as before.
#include "toolkit/controls/Control.h"
#include "toolkit/controls/ModalResult.h"

#include <windows.h>

// A press on control: the form of its top parent hears of it (TForm::SendCancelMode), so that an open
// drop-down closes. Nothing when the top parent is no form.
void SendCancelModeToForm(TControl* sender);
// The form of control's top parent takes result as its ModalResult; nothing when there is no form.
void SetFormModalResult(TControl* control, TModalResult result);
// Every button of the form control sits on decides again which one Enter clicks.
void RecheckFormDefaultButton(TControl* control);

// The cursor the screen shows over every window; crDefault when there is no screen.
TCursor ScreenCursor();
// The handle the screen holds for cursor; false when there is no screen.
bool ScreenCursorHandle(TCursor cursor, HCURSOR& handle);

// The application's window, which owns popup menus; false when there is no application.
bool ApplicationWindow(HWND& handle);
