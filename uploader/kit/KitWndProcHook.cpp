#include "uploader/kit/KitWndProcHook.h"

TKitWndProcHook::TKitWndProcHook(TControl* control, THandler handler)
    : m_control(control), m_relay(std::make_shared<TRelay>())
{
    m_relay->Control = control;
    m_relay->Previous = control->WindowProc;
    m_relay->Handler = std::move(handler);
    m_installed = TWndMethod([relay = m_relay](TMessage& message) {
        // Copies: the handler may end the hook, and the relay may leave the chain, while they run.
        const THandler handler = relay->Handler;
        if (handler && handler(message))
            return;
        const TWndMethod previous = relay->Previous;
        if (relay->Self && relay->Control->WindowProc == relay->Self) {
            const TWndMethod self = std::exchange(relay->Self, nullptr);
            relay->Control->WindowProc = previous;
        }
        if (previous)
            previous(message);
    });
    control->WindowProc = m_installed;
}

TKitWndProcHook::~TKitWndProcHook()
{
    m_relay->Handler = nullptr;
    if (m_control->WindowProc == m_installed)
        m_control->WindowProc = m_relay->Previous;
    else
        m_relay->Self = m_installed;  // below another hook: the relay stays until it is on top
}

void TKitWndProcHook::CallPrevious(TMessage& message)
{
    if (m_relay->Previous)
        m_relay->Previous(message);
}
