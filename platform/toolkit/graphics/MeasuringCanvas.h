#pragma once
// A canvas that only measures: a memory DC of its own with no picture selected. Text measures the
// same as on a bitmap's canvas (both are memory DCs of the screen's kind), but making one costs no
// bitmap and no trip to the screen's DC, which a small scratch bitmap of the device's format does.
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"

class TMeasuringCanvas : public TCanvas {
public:
    TMeasuringCanvas() = default;
    ~TMeasuringCanvas() override;
    TMeasuringCanvas(const TMeasuringCanvas&) = delete;
    TMeasuringCanvas& operator=(const TMeasuringCanvas&) = delete;

protected:
    void CreateHandle() override;

private:
    TOwnedDC m_dc;
};
