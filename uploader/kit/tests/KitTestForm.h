#pragma once
// A main form as Clipferry's carries its engine: a skin container with the built-in skin, the
// language data with the built-in texts, and the engine linked to both.
#include "uploader/kit/KitEngine.h"
#include "uploader/kit/KitMultiLang.h"
#include "uploader/kit/KitTexts.h"
#include "uploader/kit/tests/KitTestInstallation.h"

#include "skin/files/CompressedStoredSkin.h"
#include "skin/form/SkinData.h"

#include "toolkit/forms/Form.h"

#include "rtl/StringList.h"

#include <functional>
#include <vector>

namespace kit_test {

class TKitTestForm : public TForm {
public:
    // `beforeEngine` runs inside the loading bracket before the engine is made.
    explicit TKitTestForm(const std::function<void(TKitTestForm&)>& beforeEngine = nullptr) : TForm(nullptr)
    {
        TComponentLoading loading(this);
        SetName(L"KitTestForm");
        SetBounds(100, 100, 400, 300);
        builtinSkin = new TskCompressedStoredSkin(this);
        builtinSkin->LoadFromCompressedFile(BuiltSkin(L"Default").wstring());
        skinData = new TskSkinData(this);
        skinData->SetName(L"skSkinData");
        skinData->SetCompressedStoredSkin(builtinSkin);
        languageData = new TKitMultiLangData(this);
        languageData->SetName(L"clmltlngdt1");
        TStringList builtin;
        builtin.SetText(ClipferryBuiltinLanguage());
        languageData->SetDefaultData(&builtin);
        if (beforeEngine)
            beforeEngine(*this);
        engine = new TKitEngine(this);
        engine->SetName(L"cle1");
        engine->SetSkinData(skinData);
        engine->SetLanguageData(languageData);
        loading.Finish();
    }

    // Messages of the form's own procedure, after every hook.
    int Received(UINT msg) const
    {
        int count = 0;
        for (UINT seen : received)
            count += seen == msg;
        return count;
    }

    TskCompressedStoredSkin* builtinSkin = nullptr;
    TskSkinData* skinData = nullptr;
    TKitMultiLangData* languageData = nullptr;
    TKitEngine* engine = nullptr;
    std::vector<UINT> received;

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg >= 0xC000)
            received.push_back(message.Msg);
        TForm::WndProc(message);
    }
};

}  // namespace kit_test
