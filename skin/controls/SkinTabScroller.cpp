#include "skin/controls/SkinTabScroller.h"

namespace {

TskTabScrollerMaker& Maker()
{
    static TskTabScrollerMaker maker;
    return maker;
}

}  // namespace

void SetTabScrollerMaker(TskTabScrollerMaker maker) { Maker() = std::move(maker); }

const TskTabScrollerMaker& TabScrollerMaker() { return Maker(); }
