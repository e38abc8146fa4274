#pragma once
// The form binder: a form of the common library carries one so that it needs no links to the main
// form made beforehand. Once the form is built, it hands the engine's skin container and language
// data to the form's components that lack them, and can fix a few form properties.
#include "toolkit/objects/Classes.h"

class TskSkinData;

class TKitForm : public TComponent {
public:
    explicit TKitForm(TComponent* owner);

    bool RuntimeSetSkinData() const { return m_setSkinData; }
    void SetRuntimeSetSkinData(bool value) { m_setSkinData = value; }
    bool RuntimeSetLanguageData() const { return m_setLanguageData; }
    void SetRuntimeSetLanguageData(bool value) { m_setLanguageData = value; }
    bool RunTimeSetFormProperties() const { return m_setFormProperties; }
    void SetRunTimeSetFormProperties(bool value) { m_setFormProperties = value; }

    // Every property declared "TskSkinData" that is still empty gets the engine's container.
    void BindSkinData();
    // Every translator of exactly the class TKitMultiLang without data gets the engine's.
    void BindLanguageData();
    void FixFormProperties();

protected:
    void Loaded() override;

private:
    bool m_setSkinData = false;
    bool m_setLanguageData = false;
    bool m_setFormProperties = false;
};

// Every property declared "TskSkinData" of the components `owner` owns that is still empty gets
// `skinData`.
void BindUnlinkedSkinData(TComponent* owner, TskSkinData* skinData);
