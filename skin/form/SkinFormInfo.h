#pragma once
// The form frame a skin describes in its FORMINFO section: where the frame's corners, caption,
// caption buttons, client area and menu bar lie in the skin's main picture, how its edges stretch,
// and how a shaped frame is hit-tested.
#include "rtl/String.h"
#include "rtl/Types.h"
#include "skin/files/SkinWords.h"

class TCustomIniFile;

struct TskFormInfo {
    TRect sizegriparea;
    String statusbarname;
    TRect buttonsrect, captionrect;
    int buttonsoffset = 0;
    bool buttonsinleft = false;
    bool autorenderinginactiveimage = false;
    TskInActiveEffect inactiveeffect = ieBrightness;
    int cursorindex = -1;
    TPoint lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
    int bgpictureindex = -1, mdibgpictureindex = -1;
    TRect mainmenurect, iconrect;
    bool mainmenupopupup = false;  // kept as read; nothing draws with it
    TRect maskrectarea;
    TPoint hittestlefttoppoint, hittestrighttoppoint, hittestleftbottompoint, hittestrightbottompoint;
    TRect clientrect;
    int borderwidth = 0, formminwidth = 0;
    bool mditabstransparent = false, mainmenubartransparent = false;
    bool topstretch = false, leftstretch = false, rightstretch = false, bottomstretch = false;
    bool stretcheffect = false;
    TskStretchType stretchtype = stFull;
    bool mdibgstretcheffect = false;
    TskStretchType mdibgstretchtype = stFull;
    TPoint rollupleftpoint, rolluprightpoint;
};

// Reads FORMINFO and normalises it (NormaliseFormInfo). A rectangle or point with an empty field
// raises EConvertError.
TskFormInfo ReadFormInfo(const TCustomIniFile& ini, bool hasMaskPicture);

// A shaped frame (one with a mask picture) takes its shape at least over the client area, and its
// hit-test corners default to the frame's corners. Corner points that form a real frame are kept
// inside the client rectangle, so the 9-part layout never overlaps itself.
void NormaliseFormInfo(TskFormInfo& info, bool hasMaskPicture);
