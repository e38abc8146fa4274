#include "skin/form/SkinFormLayout.h"

#include "skin/pixels/SkinGeometry.h"

#include <climits>
#include <cstdint>

namespace {

int Add(int a, int b)
{
    const std::int64_t sum = std::int64_t{a} + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

int Sub(int a, int b)
{
    const std::int64_t difference = std::int64_t{a} - b;
    return difference > INT_MAX ? INT_MAX : difference < INT_MIN ? INT_MIN : static_cast<int>(difference);
}

TPoint Moved(const TPoint& p, int dx, int dy) { return {Add(p.X, dx), Add(p.Y, dy)}; }

TRect Moved(const TRect& r, int dx, int dy) { return {Add(r.Left, dx), Add(r.Top, dy), Add(r.Right, dx), Add(r.Bottom, dy)}; }

// The system's PtInRect: right and bottom edges outside.
bool PtIn(const TRect& r, int x, int y) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; }

}  // namespace

bool IsStretchedSkin(const TskFormInfo& info)
{
    return info.rightbottompoint.X != info.lefttoppoint.X && info.rightbottompoint.Y != info.lefttoppoint.Y;
}

TskFormLayout CalcSkinLayout(const TskFormInfo& info, int pictureWidth, int pictureHeight, int newWidth, int newHeight)
{
    TskFormLayout l;
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return l;
    l.Valid = true;
    l.W0 = pictureWidth;
    l.H0 = pictureHeight;
    l.NewWidth = newWidth;
    l.NewHeight = newHeight;
    const int dx = l.DX = Sub(newWidth, pictureWidth);
    const int dy = l.DY = Sub(newHeight, pictureHeight);

    l.LT = info.lefttoppoint;
    l.RT = Moved(info.righttoppoint, dx, 0);
    l.LB = Moved(info.leftbottompoint, 0, dy);
    l.RB = Moved(info.rightbottompoint, dx, dy);
    const TRect& c = info.clientrect;
    l.ClientRectInWindow = {c.Left, c.Top, Add(c.Right, dx), Add(c.Bottom, dy)};

    l.CaptionRect = info.captionrect;
    if (!IsNullRect(l.CaptionRect))
        l.CaptionRect.Right = Add(l.CaptionRect.Right, dx);
    l.ButtonsRect = info.buttonsrect;
    if (!IsNullRect(l.ButtonsRect) && l.ButtonsRect.Left > pictureWidth / 2)
        l.ButtonsRect = Moved(l.ButtonsRect, dx, 0);
    l.ButtonsOffset = info.buttonsoffset;
    l.ButtonsInLeft = info.buttonsinleft;

    l.HLT = info.hittestlefttoppoint;
    l.HRT = Moved(info.hittestrighttoppoint, dx, 0);
    l.HLB = Moved(info.hittestleftbottompoint, 0, dy);
    l.HRB = Moved(info.hittestrightbottompoint, dx, dy);
    const TRect& m = info.maskrectarea;
    l.MaskArea = {m.Left, m.Top, Add(m.Right, dx), Add(m.Bottom, dy)};

    l.IconRect = MapSkinRect(info, l, info.iconrect);
    l.MainMenuRect = info.mainmenurect;
    if (IsStretchedSkin(info)) {
        l.MainMenuRect.Right = Add(l.MainMenuRect.Right, dx);
        const TRect lowerLeft{0, info.leftbottompoint.Y, info.leftbottompoint.X, pictureHeight};
        if (PtIn(lowerLeft, l.MainMenuRect.Left, l.MainMenuRect.Top))
            l.MainMenuRect = Moved(l.MainMenuRect, 0, dy);
    }
    if (!IsNullRect(info.sizegriparea))
        l.SizeGripRect = MapSkinRect(info, l, info.sizegriparea);
    return l;
}

TRect MapSkinRect(const TskFormInfo& info, const TskFormLayout& layout, const TRect& r)
{
    const int w0 = layout.W0, h0 = layout.H0;
    const TPoint &lt = info.lefttoppoint, &rt = info.righttoppoint, &lb = info.leftbottompoint,
                 &rb = info.rightbottompoint;
    const TRect ltr{0, 0, lt.X, lt.Y}, rtr{rt.X, 0, w0, rt.Y}, lbr{0, lb.Y, lb.X, h0}, rbr{rb.X, rb.Y, w0, h0};
    if (IsNullRect(ltr) && IsNullRect(rtr) && IsNullRect(lbr) && IsNullRect(rbr))
        return r;
    const int dx = Sub(layout.RB.X, rb.X), dy = Sub(layout.RB.Y, rb.Y);
    auto inside = [&](const TRect& region) {
        return PtIn(region, r.Left, r.Top) && PtIn(region, r.Right, r.Bottom);
    };
    if (inside(ltr))
        return r;
    if (inside(rtr))
        return Moved(r, dx, 0);
    if (inside(lbr))
        return Moved(r, 0, dy);
    if (inside(rbr))
        return Moved(r, dx, dy);
    auto topLeftIn = [&](const TRect& region) { return PtIn(region, r.Left, r.Top); };
    auto bottomRightIn = [&](const TRect& region) { return PtIn(region, r.Right, r.Bottom); };
    TRect m = r;
    if (topLeftIn(ltr) && bottomRightIn(rbr)) {
        m.Right = Add(m.Right, dx);
        m.Bottom = Add(m.Bottom, dy);
    } else if (topLeftIn(ltr) && bottomRightIn(rtr)) {
        m.Right = Add(m.Right, dx);
    } else if (topLeftIn(lbr) && bottomRightIn(rbr)) {
        m.Right = Add(m.Right, dx);
        m.Top = Add(m.Top, dy);
        m.Bottom = Add(m.Bottom, dy);
    } else if (topLeftIn(ltr) && bottomRightIn(lbr)) {
        m.Bottom = Add(m.Bottom, dy);
    } else if (topLeftIn(rtr) && bottomRightIn(rbr)) {
        m.Left = Add(m.Left, dx);
        m.Right = Add(m.Right, dx);
        m.Bottom = Add(m.Bottom, dy);
    }
    return m;
}

namespace {

// The command order of the automatic layout; cmDefault buttons follow in list order.
constexpr TStdCommand kButtonOrder[] = {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray};

TskLayoutObject* FirstOf(std::vector<TskLayoutObject>& objects, TskLayoutObject::TKind kind, TStdCommand command)
{
    for (TskLayoutObject& o : objects)
        if (o.Kind == kind && (kind != TskLayoutObject::CaptionButton || o.Command == command))
            return &o;
    return nullptr;
}

// The buttons of one run in placement order: the five commands' first buttons, then every cmDefault one.
std::vector<TskLayoutObject*> ButtonRun(std::vector<TskLayoutObject>& objects)
{
    std::vector<TskLayoutObject*> run;
    for (TStdCommand command : kButtonOrder)
        if (TskLayoutObject* b = FirstOf(objects, TskLayoutObject::CaptionButton, command))
            run.push_back(b);
    for (TskLayoutObject& o : objects)
        if (o.Kind == TskLayoutObject::CaptionButton && o.Command == cmDefault)
            run.push_back(&o);
    return run;
}

}  // namespace

void LayoutCaptionButtons(const TskFormLayout& layout, std::vector<TskLayoutObject>& objects)
{
    const bool onButtons = !IsNullRect(layout.ButtonsRect);
    const bool onCaption = !onButtons && !IsNullRect(layout.CaptionRect);
    if (!onButtons && !onCaption)
        return;
    const TRect& base = onButtons ? layout.ButtonsRect : layout.CaptionRect;
    const TRect& caption = layout.CaptionRect;
    const int offset = layout.ButtonsOffset;
    const int y = base.Top;
    TskLayoutObject* captionObject = FirstOf(objects, TskLayoutObject::Caption, cmDefault);
    TskLayoutObject* sysMenu = FirstOf(objects, TskLayoutObject::CaptionButton, cmSysMenu);

    if (!layout.ButtonsInLeft) {
        int x = base.Right;
        for (TskLayoutObject* b : ButtonRun(objects)) {
            b->Rect = {Sub(x, b->Width), y, x, Add(y, b->Height)};
            x = Sub(x, Add(offset, b->Width));
        }
        if (onCaption && captionObject)
            captionObject->Rect.Right = Add(x, offset);
        if (IsNullRect(caption))
            return;
        // The system-menu button sits at the caption's left end, centred in its height. Without one
        // (a dialog) the caption text takes its place, where the skin drew it beside the icon.
        x = caption.Left;
        if (sysMenu) {
            const int top = Add(caption.Top, RectHeight(caption) / 2 - sysMenu->Height / 2);
            sysMenu->Rect = {x, top, Add(x, sysMenu->Width), Add(top, sysMenu->Height)};
            x = Add(x, sysMenu->Width);
        }
        if (captionObject)
            captionObject->Rect.Left = x;
        return;
    }

    int x = base.Left;
    std::vector<TskLayoutObject*> run = ButtonRun(objects);
    if (onCaption && sysMenu)
        run.push_back(sysMenu);
    for (TskLayoutObject* b : run) {
        b->Rect = {x, y, Add(x, b->Width), Add(y, b->Height)};
        x = Add(x, Add(offset, b->Width));
    }
    if (onCaption && captionObject)
        captionObject->Rect.Left = Add(x, offset);
}

TRect DefaultClientRect(const TskDefaultFrame& f)
{
    return {kDefaultBorder, Add(f.CaptionHeight, kDefaultBorder), Sub(f.Width, kDefaultBorder), Sub(f.Height, kDefaultBorder)};
}

TRect LayoutDefCaptionButtons(const TskDefaultFrame& f, std::vector<TskLayoutObject>& objects)
{
    TRect caption{kDefaultBorder, kDefaultBorder, Sub(f.Width, kDefaultBorder), f.CaptionHeight};
    constexpr int kButtonTop = 4;
    int x = caption.Right;
    for (TStdCommand command : kButtonOrder)
        if (TskLayoutObject* b = FirstOf(objects, TskLayoutObject::CaptionButton, command)) {
            b->Rect = {Sub(x, f.ButtonSize), kButtonTop, x, Add(kButtonTop, f.ButtonSize)};
            x = Sub(x, f.ButtonSize);
        }
    caption.Right = x;
    if (TskLayoutObject* sysMenu = FirstOf(objects, TskLayoutObject::CaptionButton, cmSysMenu)) {
        sysMenu->Rect = {kDefaultBorder, kButtonTop, Add(kDefaultBorder, f.SysMenuWidth), Add(kButtonTop, f.SysMenuHeight)};
        caption.Left = sysMenu->Rect.Right;
    }
    return caption;
}
