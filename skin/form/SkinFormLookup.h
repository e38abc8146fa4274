#pragma once
// Finding the skinned-form component of a form: the skinned form itself, the menu bar and the MDI
// support ask which component skins a given form, its maximized MDI child or its active MDI child.
class TComponent;
class TskSkinForm;
class TskSkinObjectHost;

// The first component owned by component (in its component order) that is a skinned form's object
// host; nullptr for none or for a nullptr component.
TskSkinObjectHost* FindSkinObjectHost(TComponent* component);
// The first TskSkinForm owned by component, or nullptr.
TskSkinForm* GetSkinForm(TComponent* component);
// Over Application's main form's MDI children in order: the skinned form of the first child whose
// skinned form is maximized (its own window state), or nullptr.
TskSkinForm* GetMaximizedMDIChildSkinForm();
// The skinned form of the main form's active MDI child, or nullptr.
TskSkinForm* GetActiveMDIChildSkinForm();
// The same two by object host, for code that holds no TskSkinForm type.
TskSkinObjectHost* GetMaximizedMDIChildObjectHost();
TskSkinObjectHost* GetActiveMDIChildObjectHost();
