#pragma once
// System tests, the process's proxy settings and the browser's navigation sound.
#include "rtl/String.h"

bool IsXpSp2OrNewer();
bool ApplyProxy(const String& agent, const String& proxy);
bool ApplyProxyWithLogin(const String& agent, const String& server, int port, const String& userName,
                         const String& password);
bool ClearProxy();
void SwitchNavigationSound(bool off);
String ReadBrowserVersion();  // the installed browser's file version, empty when unknown
int BrowserMajorVersion();    // -1 when unknown
// The digits before the first "." of a version text; -1 when there is no "." or no number.
int MajorVersionOf(const String& version);
