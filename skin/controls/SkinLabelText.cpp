#include "skin/controls/SkinLabelText.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/Font.h"

void TskLabelSkin::Load(TskSkinData* skinData, const String& name)
{
    SkinIndex = SkinEntryIndexOf(skinData, name);
    if (auto* entry = dynamic_cast<TskDataSkinStdLabelControl*>(SkinEntryAt(skinData, SkinIndex))) {
        FontName = entry->fontname;
        FontStyle = entry->fontstyle;
        FontHeight = entry->fontheight;
        FontColor = entry->fontcolor;
        ActiveFontColor = entry->activefontcolor;
    }
}

void TskLabelSkin::PrepareCanvas(TCanvas* canvas, TskSkinData* skinData, TFont* font, TFont* defaultFont,
                                 bool useSkinFont, bool useSkinColor) const
{
    if (!Skinned()) {
        canvas->SetFont(useSkinFont ? defaultFont : font);
    } else {
        canvas->SetFont(font);
        if (useSkinFont) {
            canvas->Font()->SetName(FontName);
            canvas->Font()->SetStyle(FontStyle);
            canvas->Font()->SetHeight(FontHeight);
        }
        canvas->Font()->SetColor(useSkinColor ? FontColor : font->Color());
    }
    canvas->Font()->SetCharset(SkinTextCharset(skinData, defaultFont->Charset()));
}

void TskLabelSkin::DrawText(TCanvas* canvas, TskSkinData* skinData, const String& text, RECT& rect, UINT flags,
                            bool enabled, bool ex) const
{
    const HDC dc = canvas->Handle();
    auto draw = [&](TColor color) {
        canvas->Font()->SetColor(color);
        canvas->TextWidth(String());  // selects the font and its colour into the DC
        ::SetBkMode(dc, TRANSPARENT);
        // DrawText may write the shortened text back: a copy with room for the ellipsis.
        std::wstring buffer = text;
        buffer.resize(text.size() + 4);
        if (ex)
            ::DrawTextExW(dc, buffer.data(), static_cast<int>(text.size()), &rect, flags, nullptr);
        else
            ::DrawTextW(dc, buffer.data(), static_cast<int>(text.size()), &rect, flags);
    };
    if (enabled) {
        draw(canvas->Font()->Color());
        return;
    }
    const bool skinned = Skinned() && skinData;
    const TColor highlight = skinned ? static_cast<TColor>(skinData->SkinColors().cbtnhighlight) : clBtnHighlight;
    const TColor shadow = skinned ? static_cast<TColor>(skinData->SkinColors().cbtnshadow) : clBtnShadow;
    ::OffsetRect(&rect, 1, 1);
    draw(highlight);
    ::OffsetRect(&rect, -1, -1);
    draw(shadow);
}

TskLabelSkinLink::TskLabelSkinLink() : m_defaultFont(std::make_unique<TFont>()) {}

TskLabelSkinLink::~TskLabelSkinLink() = default;

void TskLabelSkinLink::SetDefaultFont(TFont* value) { m_defaultFont->Assign(value); }

void TskLabelSkinLink::LinkSkinData(TComponent* holder, TskSkinData* value)
{
    SetComponentReference(holder, m_skinData, value);
}

void TskLabelSkinLink::Forget(TComponent* component)
{
    if (component == m_skinData)
        m_skinData = nullptr;
}

void TskLabelSkinLink::DrawLabelText(TCanvas* canvas, TFont* font, const String& text, RECT& rect, UINT flags,
                                     bool enabled, bool ex)
{
    m_skin.PrepareCanvas(canvas, m_skinData, font, m_defaultFont.get(), m_useSkinFont, m_useSkinColor);
    m_skin.DrawText(canvas, m_skinData, text, rect, flags, enabled, ex);
}
