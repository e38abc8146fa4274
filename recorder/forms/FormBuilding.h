#pragma once
// How Chatvault's dialogs place their skinned controls: each linked to the engine window's skin, a
// dialog's skinned frame with its close button only, and its translator from the engine's language data.
#include "recorder/EngineWnd.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/edits/SkinComboBox.h"

class TskAceMultiLang;
class TskSkinForm;

template <typename T>
T* PlaceControl(TComponent* owner, TWinControl* parent, const wchar_t* name, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    control->SetSkinData(frmEngineWnd->skSkinData);
    return control;
}

TskSkinStdLabel* PlaceLabel(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption,
                            int left, int top, int width);
// A list to choose from (no typing).
TskSkinComboBox* PlaceList(TComponent* owner, TWinControl* parent, const wchar_t* name, int left, int top, int width);
TskSkinCheckRadioBox* PlaceCheck(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption,
                                 int left, int top, int width);
// A fixed-size dialog of `width` x `height` client pixels, centred, in the engine's skin.
TskSkinForm* MakeSkinnedDialog(TForm* form, const wchar_t* name, const wchar_t* caption, int width, int height);
// The form's translator, made while the form loads: when the loading finishes it translates every
// component (the engine's language configuration applies itself), and again at each change of language.
TskAceMultiLang* AddTranslator(TForm* form);
