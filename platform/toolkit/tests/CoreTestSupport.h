#pragma once
// Shared pieces of the core toolkit tests: a host control living in a plain test window, and a
// control that records the messages it is sent.
#include "testing/Windows.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/controls/GraphicControl.h"

#include <ostream>
#include <vector>

// Rectangles compared and printed by the test macros.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace core_test {

// A windowed container inside a shown top-level test window: the parent of the controls tested.
class THost : public TCustomControl {
public:
    explicit THost(testing_support::TTestWindow& window) : TCustomControl(nullptr)
    {
        SetControlStyle(ControlStyle() | csAcceptsControls);
        SetParentWindow(window.Handle());
        SetBounds(0, 0, 300, 200);
        SetColor(clWhite);
    }
};

// Records every message its WindowProc sees (after any hooks).
template <typename Base>
class TRecording : public Base {
public:
    using Base::Base;
    std::vector<UINT> messages;
    int Count(UINT msg) const
    {
        int n = 0;
        for (UINT m : messages)
            n += m == msg;
        return n;
    }

protected:
    void WndProc(TMessage& message) override
    {
        messages.push_back(message.Msg);
        Base::WndProc(message);
    }
};

// A non-windowed control that fills itself with one colour.
class TSwatch : public TGraphicControl {
public:
    TSwatch(TComponent* owner, TColor color) : TGraphicControl(owner), m_color(color) {}

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(m_color);
        Canvas()->FillRect(ClientRect());
    }

private:
    TColor m_color;
};

inline bool ColorNear(COLORREF actual, COLORREF expected, int tolerance = 8)
{
    auto close = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
           close(GetBValue(actual), GetBValue(expected));
}

}  // namespace core_test
