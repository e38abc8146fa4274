#pragma once
// What the skinned-form tests share: a form that records the messages its own procedure sees, a
// skinned form on it with a skin container, and memory DCs to paint the frame into.
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <functional>
#include <vector>

// Records every message the form's own procedure sees, so a test can tell what was passed on.
class THookedForm : public TForm {
public:
    explicit THookedForm(TComponent* owner) : TForm(owner) {}
    std::vector<UINT> seen;
    // Stands in for the system's handling of a message: true takes the message.
    std::function<bool(TMessage&)> intercept;

protected:
    void WndProc(TMessage& message) override;
};

// A 400 x 300 form at (40, 40) with its window, a skinned form and a container holding the skin
// the build made of that name ("" for none).
struct TSkinnedTestForm {
    explicit TSkinnedTestForm(const String& skin, int width = 400, int height = 300);
    ~TSkinnedTestForm();
    void Load(const String& skin);
    // WM_NCACTIVATE, then WM_ACTIVATE, as the system sends them on a change of the active window;
    // activating also brings the form to the foreground, as a real activation does.
    void Activate(bool active);

    THookedForm form{nullptr};
    TskSkinData data{nullptr};
    TskSkinForm* skinForm = nullptr;
};

// Gives the skin of f a layer frame made of its first picture, whose edge 10 pixels wide all round
// lies outside the form; with grip, the border reaches 6 pixels beyond the form and resizes it. The
// form takes it with its next ApplySkin.
void GiveTheSkinALayerFrame(TSkinnedTestForm& f, bool grip);

// A 24-bit bitmap selected into a memory DC, filled with one colour.
class TMemoryDC {
public:
    TMemoryDC(int width, int height, COLORREF fill = RGB(0, 0, 0));
    ~TMemoryDC() { ::SelectObject(m_dc.Get(), m_old); }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC dc() const { return m_dc.Get(); }
    HBITMAP bitmap() const { return m_bitmap.Get(); }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc.Get(), x, y); }

private:
    TOwnedDC m_dc;
    TOwnedBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};

// Real mouse input through the system's input queue, at screen points: what a user's hand does.
// Events queue in order, so a whole drag can be sent before the thread enters the system's
// move/size loop that will read it.
namespace real_mouse {
void MoveTo(int x, int y);
void Press(int x, int y, bool right = false);
void Release(int x, int y, bool right = false);
void Click(int x, int y, bool right = false);
}  // namespace real_mouse
