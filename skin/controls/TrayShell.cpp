#include "skin/controls/TrayShell.h"

namespace {

class TSystemTrayShell : public IskTrayShell {
public:
    bool NotifyIcon(DWORD message, const NOTIFYICONDATAW& data) override
    {
        return ::Shell_NotifyIconW(message, const_cast<NOTIFYICONDATAW*>(&data)) != FALSE;
    }
    bool CursorPos(POINT& point) override { return ::GetCursorPos(&point) != FALSE; }
    bool KeyDown(int virtualKey) override { return ::GetAsyncKeyState(virtualKey) < 0; }
};

}  // namespace

IskTrayShell& SystemTrayShell()
{
    static TSystemTrayShell shell;
    return shell;
}
