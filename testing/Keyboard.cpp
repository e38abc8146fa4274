#include "testing/Keyboard.h"

#include "testing/MessagePump.h"

#include <vector>

namespace testing_support {

namespace {

INPUT KeyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

}  // namespace

void StrikeKey(std::initializer_list<WORD> modifiers, WORD key)
{
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        inputs.push_back(KeyInput(*it, true));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // The strokes are queued as SendInput returns; what they post (WM_CHAR) follows them in the queue.
    TakeQueuedInput();
}

bool FocusForKeys(HWND window, HWND focus)
{
    ::SetForegroundWindow(window);
    ::SetFocus(focus);
    return PumpUntil([&] { return ::GetForegroundWindow() == window && ::GetFocus() == focus; });
}

}  // namespace testing_support
