#pragma once
// The engine the main form carries: it binds the program's services to that form. It takes over
// the form's window procedure to answer the six "Kit ..." messages other programs send, feeds the
// settings with forced and default values, switches skins and languages by name (with menus that
// list them), shows the program's message boxes with their texts from the language data, keeps the
// window title, and builds the addresses of named pages with the query the update server expects.
// The first engine made is the process's EngineInstance.
#include "uploader/kit/KitWndProcHook.h"

#include "skin/controls/SkinMessage.h"

#include "toolkit/objects/Classes.h"

#include "rtl/Event.h"
#include "rtl/String.h"
#include "rtl/StringList.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

class TForm;
class TKitMultiLangData;
class TKitSettings;
class TMenuItem;
class TskSkinData;
class TskSkinForm;
class TskCompressedStoredSkin;

// The registered numbers of the messages the engine answers on its form.
struct TKitMessages {
    UINT GetAppID;
    UINT CloseApp;
    UINT InitPost;
    UINT CmdParam;
    UINT IfBusy;
    UINT BringToFront;
    UINT SettingsFileFailed;  // posted by the engine itself: a settings file could not be written
};
const TKitMessages& KitMessages();

using TCmdFileEvent = TEvent<void(const String& fileName)>;

class TKitEngine : public TComponent {
public:
    // `owner` must be a form.
    explicit TKitEngine(TComponent* owner);
    ~TKitEngine() override;

    // Published.
    TStrings* SettingOverwrite() const { return m_settingOverwrite.get(); }
    void SetSettingOverwrite(TStrings* lines) { m_settingOverwrite->Assign(lines); }
    TStrings* SettingDefault() const { return m_settingDefault.get(); }
    void SetSettingDefault(TStrings* lines) { m_settingDefault->Assign(lines); }
    bool TitleIncludeVer() const { return m_titleIncludeVer; }
    void SetTitleIncludeVer(bool value);
    TskSkinData* SkinData() const { return m_skinData; }
    void SetSkinData(TskSkinData* value);
    TskSkinForm* SkinForm() const { return m_skinForm; }
    void SetSkinForm(TskSkinForm* value);
    TMenuItem* SkinMenuItem() const { return m_skinMenuItem; }
    void SetSkinMenuItem(TMenuItem* value);
    TKitMultiLangData* LanguageData() const { return m_languageData; }
    void SetLanguageData(TKitMultiLangData* value);
    TMenuItem* LanguageMenuItem() const { return m_languageMenuItem; }
    void SetLanguageMenuItem(TMenuItem* value);
    TNotifyEvent OnSkinChanged;
    TNotifyEvent OnLanguageChanged;

    TNotifyEvent OnTitleChange;
    TCmdFileEvent OnCmdFile;

    const String& CmdFile() const { return m_cmdFile; }
    const String& TitleText() const { return m_titleText; }
    bool Busy() const { return m_busy; }
    bool Loading() const { return m_loading; }
    const String& CurrentSkin() const { return m_currentSkin; }
    const String& CurrentLanguage() const { return m_currentLanguage; }
    TForm* OwnerForm() const { return m_form; }

    // Skins and languages by name; missing (or, for skins, broken) files bring the built-in ones
    // back under the names "Default" and "English".
    void ApplySkin(const String& name);
    void LoadLanguage(const String& name);
    const std::vector<String>& ListSkins();
    const std::vector<String>& ListLanguages();
    void BuildSkinMenu(TMenuItem* parent);
    void BuildLanguageMenu(TMenuItem* parent);

    // Language look-ups: empty when missing or without language data.
    String LangStr(const String& section, const String& key) const;
    void LangSection(const String& section, TStrings& list) const;
    String LibResText(const String& key) const { return LangStr(L"LibRes", key); }
    String AppResText(const String& key) const { return LangStr(L"AppRes", key); }
    // The text, or "[LibRes]key" / "[AppRes]key" when the language has none.
    String MessageText(const String& key, bool fromLibrary) const;
    String LibResFormat(const String& key, const std::vector<String>& arguments) const;
    // A skinned message box with the program's name as caption. With a show-again id, the box
    // offers to stay away, and once the user asked so it answers at once: the default result when
    // not 0, else the answer then given.
    int ShowMessageDlg(const String& key, const std::vector<String>& arguments, bool fromLibrary, int defaultResult,
                       const TskMsgDlgButtons& buttons, TskMsgDlgType dlgType, int showAgainId);

    String GetAppName() const;
    void UpdateTitle();
    // The settings file that could not be written, once, while the program goes on with the values
    // in memory, and a move from the all-users to the per-user folder at start. Until the start-up is
    // done they wait for it.
    void ShowSettingsFileFailures();

    String GetNamedUrl(const String& name, bool withQuery) const;
    void OpenUrl(const String& address) const;
    void OpenNamedUrl(const String& name) const { OpenUrl(GetNamedUrl(name, true)); }
    String BuildServerQuery() const;

    void BeginAutoUpdate();
    void AutoCheckForUpdate();
    void PostCmdLineFile();

    // The program folder (the settings' ProgramFolder), ending with "\".
    String ProgramFolder() const;
    // The process's arguments as the run-time library splits them; tests replace it.
    std::function<std::vector<String>()> ProcessArguments;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    TKitSettings& Settings() const;
    bool HandleMessage(TMessage& message);
    bool CopyDataToCmdFile(const COPYDATASTRUCT* data);
    void DoInitPost();
    void PostToForm(UINT message);
    bool LoadSkinFile(const String& path);
    void RestoreBuiltinSkin();
    void BuildMenu(TMenuItem* parent, const std::vector<String>& names, const String& current,
                   std::vector<TMenuItem*>& items, void (TKitEngine::*click)(TObject*));
    void TickMenu(std::vector<TMenuItem*>& items, const String& current);
    void SkinItemClick(TObject* sender);
    void LanguageItemClick(TObject* sender);
    // Sets a link to another component, so that the engine hears when that one goes.
    template <typename T>
    void Link(T*& field, T* value)
    {
        TComponent* linked = field;
        Link(linked, value);
        field = value;
    }
    void Link(TComponent*& field, TComponent* value);

    TForm* m_form;
    std::unique_ptr<TKitWndProcHook> m_hook;
    std::unique_ptr<TStringList> m_settingOverwrite;
    std::unique_ptr<TStringList> m_settingDefault;
    String m_cmdFile;
    String m_titleText;
    bool m_titleIncludeVer = true;

    String m_currentSkin;
    TskSkinData* m_skinData = nullptr;
    TskSkinForm* m_skinForm = nullptr;
    std::vector<String> m_skinNames;
    bool m_skinNamesListed = false;
    TskCompressedStoredSkin* m_builtinSkin = nullptr;
    bool m_builtinSkinnableForm = true;
    TMenuItem* m_skinMenuItem = nullptr;
    std::vector<TMenuItem*> m_skinItems;

    String m_currentLanguage;
    TKitMultiLangData* m_languageData = nullptr;
    std::vector<String> m_languageNames;
    bool m_languageNamesListed = false;
    TMenuItem* m_languageMenuItem = nullptr;
    std::vector<TMenuItem*> m_languageItems;

    TskSkinMessage* m_messageBox = nullptr;  // made on first use, owned by the form
    bool m_loading = false;
    bool m_busy = true;
};

// The first engine made, until it goes; nullptr before.
TKitEngine* EngineInstance();
