#pragma once
// The switches of the browser's process-wide repairs (the wheel fix and the focus control) and of
// the browser engine's features. The browser unit makes one TWebControl for the process and
// switches both repairs on; at design time nothing is hooked.
#include "rtl/Object.h"
#include "toolkit/objects/Classes.h"
#include "web/browser/BrowserOptions.h"
#include "web/browser/WebFocusControl.h"
#include "web/browser/WebMouseHook.h"

#include <memory>

class TWebControl;

class TMouseWheelFix : public TPersistent {
public:
    explicit TMouseWheelFix(TWebControl& owner) : m_owner(owner) {}
    ~TMouseWheelFix() override;
    bool Active() const { return m_active; }
    void SetActive(bool value);
    bool ActiveFormOnly() const { return m_activeFormOnly; }
    void SetActiveFormOnly(bool value);
    void SetWheelHandler(const TMouseWheelEvent& handler);
    TWebMouseHook* Hook() const { return m_hook; }

private:
    TWebControl& m_owner;
    bool m_active = true;
    bool m_activeFormOnly = false;
    TMouseWheelEvent m_wheelHandler;
    TWebMouseHook* m_hook = nullptr;  // one count of the process's hook
};

class TFocusControl : public TPersistent {
public:
    explicit TFocusControl(TWebControl& owner) : m_owner(owner) {}
    bool Active() const { return m_active; }
    void SetActive(bool value);

private:
    TWebControl& m_owner;
    bool m_active = true;
    bool m_madeIt = false;
};

class TWebControl : public TComponent {
public:
    explicit TWebControl(TComponent* owner);
    ~TWebControl() override;

    TMouseWheelFix* MouseWheelFix() const { return m_mouseWheelFix.get(); }
    TFocusControl* FocusControl() const { return m_focusControl.get(); }
    const TInternetFeatures& InternetFeatures() const { return m_internetFeatures; }
    void SetInternetFeatures(const TInternetFeatures& value);

    TMouseWheelEvent OnMouseWheel;

    // The process's focus-control object, null while the focus control is off.
    static TWebFocusControl* ProcessFocusControl();

protected:
    void Loaded() override;

private:
    friend class TFocusControl;
    std::unique_ptr<TMouseWheelFix> m_mouseWheelFix;
    std::unique_ptr<TFocusControl> m_focusControl;
    TInternetFeatures m_internetFeatures;
};
