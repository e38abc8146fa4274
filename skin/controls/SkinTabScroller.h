#pragma once
// The skinned up-down that scrolls the page control's tabs in single-line mode, reached through a
// narrow interface: the up-down control lives in the lists layer above this library, which plugs a
// maker in with SetTabScrollerMaker. Without a maker the system control keeps its own arrows.
#include "rtl/String.h"

#include <functional>
#include <memory>

class TControl;
class TskSkinData;
class TWinControl;

// What a new scroller is made with: the page control is its owner and parent.
struct TskTabScrollerSetup {
    TWinControl* PageControl = nullptr;
    TskSkinData* SkinData = nullptr;
    String SkinDataName;
    int Width = 0;
    int Height = 0;
    int Max = 0;       // Min is 0, Increment 1
    int Position = 0;
    std::function<void()> OnChange;
};

class IskTabScroller {
public:
    virtual ~IskTabScroller() = default;
    virtual TControl* Control() = 0;
    virtual int Position() const = 0;
    // Raises no change.
    virtual void SetPosition(int position) = 0;
    virtual void SetMax(int max) = 0;
};

using TskTabScrollerMaker = std::function<std::unique_ptr<IskTabScroller>(const TskTabScrollerSetup&)>;
// Process-wide; an empty maker leaves the system control's own arrows.
void SetTabScrollerMaker(TskTabScrollerMaker maker);
const TskTabScrollerMaker& TabScrollerMaker();
