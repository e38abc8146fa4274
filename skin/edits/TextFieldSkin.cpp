#include "skin/edits/TextFieldSkin.h"

#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"

void TskTextFieldSkin::Load(const TskDataSkinEditControl& entry)
{
    SkinRect = entry.skinrect;
    ClientRect = entry.clientrect;
    ActiveSkinRect = IsNullRect(entry.activeskinrect) ? entry.skinrect : entry.activeskinrect;
    FontName = entry.fontname;
    FontStyle = entry.fontstyle;
    FontHeight = entry.fontheight;
    FontColor = static_cast<TColor>(entry.fontcolor);
    ActiveFontColor = static_cast<TColor>(entry.activefontcolor);
    StretchEffect = entry.stretcheffect;
}

TskDisabledTextFont TskTextFieldSkin::DisabledTextFont(bool fromSkin, TFont* defaultFont, TColor color, BYTE charset) const
{
    TskDisabledTextFont font;
    font.fromSkin = fromSkin;
    font.name = FontName;
    font.height = FontHeight;
    font.style = FontStyle;
    font.defaultFont = defaultFont;
    font.color = color;
    font.charset = charset;
    return font;
}
