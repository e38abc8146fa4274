#include "toolkit/controls/NativeControl.h"

#include "toolkit/objects/PropertyRegistry.h"

namespace {

bool IsMouseMessage(UINT msg)
{
    return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

}  // namespace

TNativeControl::TNativeControl(TComponent* owner) : TWinControl(owner)
{
    PublishProperties<TNativeControl, TWinControl>([](TPublisher<TNativeControl>&) {});
}

LRESULT TNativeControl::Send(UINT msg, WPARAM wparam, LPARAM lparam) const
{
    return ::SendMessageW(const_cast<TNativeControl*>(this)->Handle(), msg, wparam, lparam);
}

void TNativeControl::DefaultHandler(TMessage& message)
{
    if (&message == m_mouseMessage)
        m_mouseDelivered = true;
    TWinControl::DefaultHandler(message);
}

void TNativeControl::WndProc(TMessage& message)
{
    if (!IsMouseMessage(message.Msg) || !HandleAllocated()) {
        TWinControl::WndProc(message);
        return;
    }
    // Saved and restored: a handler may pump another mouse message through here meanwhile.
    const TMessage* outer = m_mouseMessage;
    const bool outerDelivered = m_mouseDelivered;
    m_mouseMessage = &message;
    m_mouseDelivered = false;
    try {
        TWinControl::WndProc(message);
        if (!m_mouseDelivered)
            TWinControl::DefaultHandler(message);
    } catch (...) {
        m_mouseMessage = outer;
        m_mouseDelivered = outerDelivered;
        throw;
    }
    m_mouseMessage = outer;
    m_mouseDelivered = outerDelivered;
}
