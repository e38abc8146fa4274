// Any bytes as a skin's INI text; every object description it yields goes through the value maths
// its active object runs: label and bit-label placement, gauge and frame positions, knob angles and
// steps, track-bar positions, the caption's edges, text area and frames, menu-item layout and the
// animation steps. A hostile skin must neither divide by zero nor overflow.
#include "rtl/Exceptions.h"
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "rtl/TextFile.h"
#include "skin/form/SkinIniContent.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectGeometry.h"

#include <string_view>

namespace {

void RunFrames(const TRect& a, int count, bool vertical, int minimum, int maximum)
{
    const TPoint size = FrameStripFrameSize(a, count, vertical);
    for (int value : {minimum, maximum, 0, minimum / 2 + maximum / 2}) {
        const int frame = FrameIndexOfValue(value, minimum, maximum, count);
        (void)FrameStripCell(a, frame, size.X, size.Y, vertical);
    }
    TskRegulatorDrag drag{0, 0, minimum};
    for (int position : {0, 100, 359, 10, -40, RectWidth(a), RectHeight(a)}) {
        (void)RegulatorRoundStep(drag, position, count, minimum, maximum);
        (void)RegulatorLinearStep(drag, position, vertical ? size.Y : size.X, count, minimum, maximum);
    }
    (void)AngleOfPoint(RectWidth(a) / 2, RectHeight(a) / 2, RectWidth(a), RectHeight(a));
    (void)AngleOfPoint(a.Left, a.Bottom, RectWidth(a), RectHeight(a));
}

void RunObject(TskDataSkinObject& object, const TskFrameCorners& corners)
{
    const int w = RectWidth(object.skinrect), h = RectHeight(object.skinrect);
    (void)PointOnMask(w, h, w, h);
    if (auto* label = dynamic_cast<TskDataSkinLabel*>(&object))
        (void)AlignedTextOrigin(label->skinrect, label->alignment, label->fontheight, label->fontheight);
    if (auto* bits = dynamic_cast<TskDataSkinBitLabel*>(&object)) {
        std::vector<String> rows;
        for (int i = 0; i < bits->symbols.Count(); ++i)
            rows.push_back(bits->symbols.Strings(i));
        (void)BitLabelCells(bits->textvalue, rows, bits->activeskinrect, bits->symbolwidth, bits->symbolheight, w);
    }
    if (auto* gauge = dynamic_cast<TskDataSkinGauge*>(&object))
        (void)GaugeProgressPos(gauge->maxvalue, gauge->minvalue, gauge->maxvalue, gauge->kind != gkHorizontal, w, h);
    if (auto* frames = dynamic_cast<TskDataSkinFrameGaugeObject*>(&object))
        RunFrames(frames->activeskinrect, frames->countframes, frames->framesplacement != fpHorizontal,
                  frames->minvalue, frames->maxvalue);
    if (auto* knob = dynamic_cast<TskDataSkinFrameRegulatorObject*>(&object))
        RunFrames(knob->activeskinrect, knob->countframes, knob->framesplacement != fpHorizontal, knob->minvalue,
                  knob->maxvalue);
    if (auto* track = dynamic_cast<TskDataSkinTrackBar*>(&object)) {
        const bool vertical = TrackBarVertical(track->beginpoint, track->endpoint);
        const TPoint thumb = TrackBarButtonPos(track->maxvalue, track->minvalue, track->maxvalue, track->beginpoint,
                                               track->endpoint, vertical);
        (void)TrackBarValue(thumb, track->minvalue, track->maxvalue, track->beginpoint, track->endpoint, vertical);
        (void)TrackBarButtonRect(thumb, RectWidth(track->buttonrect), RectHeight(track->buttonrect));
        const TPoint press = TrackBarPressPoint({w, h}, track->beginpoint, track->endpoint, vertical);
        (void)TrackBarDragPoint({-w, h}, press, thumb, track->beginpoint, track->endpoint, vertical);
    }
    if (auto* caption = dynamic_cast<TskDataSkinCaption*>(&object)) {
        for (TPoint size : {TPoint{w, h}, TPoint{w + 37, h}}) {
            const int kind = CaptionEdgeKind(size, object.skinrect, corners);
            (void)CaptionHorizontalEnds(kind, object.skinrect, corners);
            (void)CaptionVerticalEnds(kind, object.skinrect, corners);
            const TRect area = CaptionTextArea(caption->textrect, size.X, w, caption->framerect, caption->frametextrect);
            (void)AlignedTextOrigin(area, caption->alignment, caption->fontheight, caption->fontheight);
        }
        if (caption->framecount >= 1) {
            TskCaptionAnimation animation{CaptionAnimationStartFrame(true, caption->framecount, true), 25};
            for (int tick = 0; tick < 8; ++tick) {
                (void)CaptionAnimationTick(animation, caption->animateinterval, caption->framecount, tick < 4);
                (void)CaptionAnimationFrame(caption->animateskinrect, object.skinrect, caption->framecount,
                                            animation.frame);
            }
        }
    }
    if (auto* item = dynamic_cast<TskDataSkinMainMenuItem*>(&object))
        (void)MainMenuItemRect(item->itemleftoffset, item->downrect, item->skinrect, item->textrect, item->fontheight);
    if (auto* animate = dynamic_cast<TskDataSkinAnimate*>(&object)) {
        TskFrameAnimation animation{1, 25, true, true};
        for (int tick = 0; tick < 8; ++tick) {
            (void)AnimationFrameTick(animation, animate->timerinterval, animate->countframes, animate->cycle);
            (void)AnimationFrameRect(animate->activeskinrect, {w, h}, animation.frame);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TStringList lines;
    lines.SetText(DecodeText(std::string_view(reinterpret_cast<const char*>(data), size)).Text);
    TMemIniFile ini{String()};
    ini.SetStrings(lines);
    TskSkinIniContent content;
    try {
        content.Read(ini);
    } catch (const Exception&) {
        return 0;
    }
    const auto& info = content.FormInfo;
    const TskFrameCorners corners{info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint};
    for (const auto& object : content.ObjectList)
        RunObject(*object, corners);
    return 0;
}
