// Chatvault's entry point.
#include "recorder/RunMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunMain();
}
