#include "pipeline/framework/MFPropertyPageForm.h"

#include <utility>

namespace {

const wchar_t kClassName[] = L"TMFPropertyPageForm";

ATOM RegisterPageClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    return ::RegisterClassExW(&windowClass);
}

}  // namespace

TMFPropertyPageForm::TMFPropertyPageForm(String caption, int width, int height)
    : m_caption(std::move(caption)), m_width(width), m_height(height)
{
}

TMFPropertyPageForm::~TMFPropertyPageForm()
{
    if (m_handle)
        ::DestroyWindow(m_handle);
}

bool TMFPropertyPageForm::SetParentWindow(HWND parent)
{
    if (m_handle) {
        ::SetParent(m_handle, parent);
        return true;
    }
    static const ATOM registered = RegisterPageClass();
    if (!registered)
        return false;
    // A child without border or caption: the frame draws the page's surroundings.
    m_handle = ::CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, m_caption.c_str(), WS_CHILD | WS_CLIPCHILDREN, 0,
                                 0, m_width, m_height, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (m_handle)
        CreateControls(m_handle);
    return m_handle != nullptr;
}
