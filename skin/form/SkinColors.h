#pragma once
// The ten colours a skin gives for the system colours a skinned control would otherwise use
// (section SKINCOLORS). A colour is a COLORREF-style value, or a system colour reference: top
// byte 0xFF, the system colour index in the low byte.
#include "rtl/Object.h"

class TCustomIniFile;

class TskSkinColors : public TObject {
public:
    // All ten 0 until a skin or SetDefaults sets them.
    TskSkinColors() = default;

    // The system colours the ten stand for.
    void SetDefaults();
    // Section SKINCOLORS; a missing key gives 0 (black), not the system colour.
    void LoadFromIni(const TCustomIniFile& ini);

    static constexpr int SystemColor(int index) { return static_cast<int>(0xFF000000u | static_cast<unsigned>(index)); }

    int cbtnface = 0;
    int cbtntext = 0;
    int cwindow = 0;
    int cwindowtext = 0;
    int chighlight = 0;
    int chighlighttext = 0;
    int cbtnhighlight = 0;
    int cbtnshadow = 0;
    int c3dlight = 0;
    int c3ddkshadow = 0;
};
