#pragma once
// What a skinned popup menu needs of the skinned form that shows it: the form's menu engine, its
// skins, and the two notes that a menu opened (the form starts routing keys to the topmost level)
// and closed. The skinned form implements it; FindSkinForm finds it among a form's components.
class TComponent;
class TForm;
class TskSkinData;
class TskSkinMenu;

class TskSkinMenuHost {
public:
    virtual TskSkinMenu* SkinMenu() const = 0;
    virtual TskSkinData* HostSkinData() const = 0;
    // The skin for the form's menus when it differs from the form's (nullptr: the form's).
    virtual TskSkinData* MenusSkinData() const = 0;
    // The form the host skins.
    virtual TForm* HostForm() const = 0;
    virtual void SkinMenuOpen() = 0;
    virtual void SkinMenuClose() = 0;

protected:
    ~TskSkinMenuHost() = default;
};

// The first skinned form among the components that `component` owns; nullptr when none.
TskSkinMenuHost* FindSkinForm(TComponent* component);
