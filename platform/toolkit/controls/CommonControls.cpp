#include "toolkit/controls/CommonControls.h"

#include <commctrl.h>

void InitCommonControlClasses(DWORD classes)
{
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = classes;
    ::InitCommonControlsEx(&init);
}
