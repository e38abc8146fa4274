#include "skin/controls/SkinTextFont.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/engine/SkinKeyTable.h"
#include "toolkit/Canvas.h"
#include "toolkit/Font.h"

void SelectSkinTextFont(TCanvas* canvas, const TskSkinFontKeys& keys, bool useSkinFont, TFont* defaultFont,
                        const TskSkinData* skinData)
{
    if (useSkinFont) {
        canvas->Font()->SetName(keys.fontname);
        canvas->Font()->SetHeight(keys.fontheight);
        canvas->Font()->SetStyle(keys.fontstyle);
    } else {
        canvas->SetFont(defaultFont);
    }
    canvas->Font()->SetCharset(SkinTextCharset(skinData, defaultFont->Charset()));
}
