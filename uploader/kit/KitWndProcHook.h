#pragma once
// Takes over a control's window procedure (its WindowProc) for the life of the object. Messages meet
// the handler first; what it leaves goes on to the procedure that was there before.
//
// Several components hook one form (the engine, a skinned form, a browser), and they come off in any
// order. When this hook goes while another one chained after it, the other still holds our
// procedure: so the procedure installed is a small shared relay that outlives the hook, passes
// every message straight on once the hook is gone, and takes itself out of the chain at the first
// message it meets on top again.
#include "toolkit/controls/Control.h"

#include <functional>
#include <memory>

class TKitWndProcHook {
public:
    // True: the handler took the message and set its Result.
    using THandler = std::function<bool(TMessage& message)>;

    TKitWndProcHook(TControl* control, THandler handler);
    ~TKitWndProcHook();
    TKitWndProcHook(const TKitWndProcHook&) = delete;
    TKitWndProcHook& operator=(const TKitWndProcHook&) = delete;

    // Hands the message to the procedure that was there before this hook.
    void CallPrevious(TMessage& message);

private:
    struct TRelay {
        TControl* Control = nullptr;
        TWndMethod Previous;
        THandler Handler;  // empty once the hook is gone
        // The relay as installed, while the hook is gone but the relay is still chained: once it is
        // on top again, it hands the control its previous procedure back.
        TWndMethod Self;
    };

    TControl* m_control;
    std::shared_ptr<TRelay> m_relay;
    TWndMethod m_installed;
};
