#pragma once
// What the two skinned labels share: the font values they copy from their "stdlabel" entry, the
// canvas set up for skinned or plain text, and the text drawn enabled or embossed when disabled.
// Only the text of a label is skinned; no picture is drawn.
#include "rtl/String.h"
#include "rtl/Types.h"
#include "toolkit/graphics/Color.h"

#include <windows.h>

#include <memory>

class TCanvas;
class TComponent;
class TFont;
class TskSkinData;

struct TskLabelSkin {
    int SkinIndex = -1;
    // Copied from the last label entry loaded.
    String FontName;
    TFontStyles FontStyle;
    int FontHeight = 0;
    TColor FontColor = 0;
    TColor ActiveFontColor = 0;

    bool Skinned() const { return SkinIndex != -1; }
    // Looks the entry up again; copies its values when it is a label entry.
    void Load(TskSkinData* skinData, const String& name);
    // The canvas font, colour and character set for the label's text.
    void PrepareCanvas(TCanvas* canvas, TskSkinData* skinData, TFont* font, TFont* defaultFont, bool useSkinFont,
                       bool useSkinColor) const;
    // Draws (or with DT_CALCRECT measures) text once, or embossed (highlight one pixel right and
    // down, then shadow in place) when disabled. ex draws through DrawTextEx.
    void DrawText(TCanvas* canvas, TskSkinData* skinData, const String& text, RECT& rect, UINT flags, bool enabled,
                  bool ex) const;
};

// The skin link and font switches both labels publish; the labels add SetSkinData, which re-skins.
class TskLabelSkinLink {
public:
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    bool UseSkinColor() const { return m_useSkinColor; }
    void SetUseSkinColor(bool value) { m_useSkinColor = value; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    // Copies the font; nothing else.
    void SetDefaultFont(TFont* value);
    TskSkinData* SkinData() const { return m_skinData; }
    const String& SkinDataName() const { return m_skinDataName; }
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
    int SkinIndex() const { return m_skin.SkinIndex; }
    void LoadSkinEntry() { m_skin.Load(m_skinData, m_skinDataName); }

protected:
    const TskLabelSkin& LabelSkin() const { return m_skin; }
    TskLabelSkinLink();
    ~TskLabelSkinLink();
    void LinkSkinData(TComponent* holder, TskSkinData* value);
    void Forget(TComponent* component);
    // The canvas set up for the label's text and the text drawn on it.
    void DrawLabelText(TCanvas* canvas, TFont* font, const String& text, RECT& rect, UINT flags, bool enabled, bool ex);

private:
    bool m_useSkinFont = true;
    bool m_useSkinColor = true;
    std::unique_ptr<TFont> m_defaultFont;
    TskSkinData* m_skinData = nullptr;
    String m_skinDataName = L"stdlabel";
    TskLabelSkin m_skin;
};
