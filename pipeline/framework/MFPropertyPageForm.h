#pragma once
// The window side of a property page: a borderless child window that a property frame places, and
// the operations that tie it to the object whose properties it shows. Descendants add their controls
// in CreateControls and call Modified when the user changes something.
#include <windows.h>

#include <functional>

#include "rtl/String.h"

class TMFPropertyPageForm {
public:
    TMFPropertyPageForm(String caption, int width, int height);
    virtual ~TMFPropertyPageForm();
    TMFPropertyPageForm(const TMFPropertyPageForm&) = delete;
    TMFPropertyPageForm& operator=(const TMFPropertyPageForm&) = delete;

    const String& Caption() const { return m_caption; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Null until the page has a parent.
    HWND Handle() const { return m_handle; }
    // Creates the window in `parent` the first time, moves it there afterwards.
    bool SetParentWindow(HWND parent);

    virtual HRESULT Connect(IUnknown* object) = 0;
    virtual HRESULT Disconnect() = 0;
    virtual HRESULT Apply() = 0;
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    // Set by the page that hosts the form.
    std::function<void()> OnModified;

protected:
    virtual void CreateControls(HWND) {}
    void Modified()
    {
        if (OnModified)
            OnModified();
    }

private:
    String m_caption;
    int m_width;
    int m_height;
    HWND m_handle = nullptr;
};
