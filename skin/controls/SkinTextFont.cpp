#include "skin/controls/SkinTextFont.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinKeyTable.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

void ApplySkinTextFont(TFont* font, const TskSkinFontKeys& keys, bool useSkinFont, TFont* defaultFont,
                       const TskSkinData* skinData)
{
    if (useSkinFont) {
        font->SetName(keys.fontname);
        font->SetHeight(keys.fontheight);
        font->SetStyle(keys.fontstyle);
    } else {
        font->Assign(defaultFont);
    }
    font->SetCharset(SkinTextCharset(skinData, defaultFont->Charset()));
}

void SelectSkinTextFont(TCanvas* canvas, const TskSkinFontKeys& keys, bool useSkinFont, TFont* defaultFont,
                        const TskSkinData* skinData)
{
    if (useSkinFont)
        ApplySkinTextFont(canvas->Font(), keys, true, defaultFont, skinData);
    else {
        canvas->SetFont(defaultFont);
        canvas->Font()->SetCharset(SkinTextCharset(skinData, defaultFont->Charset()));
    }
}
