#include "skin/form/SkinFormLookup.h"

#include "skin/form/SkinObjectHost.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

TskSkinObjectHost* FindSkinObjectHost(TComponent* component)
{
    if (!component)
        return nullptr;
    for (int i = 0; i < component->ComponentCount(); ++i)
        if (auto* host = dynamic_cast<TskSkinObjectHost*>(component->Components(i)))
            return host;
    return nullptr;
}

TskSkinForm* GetSkinForm(TComponent* component)
{
    TskSkinObjectHost* host = FindSkinObjectHost(component);
    return host ? host->SkinForm() : nullptr;
}

TskSkinObjectHost* GetMaximizedMDIChildObjectHost()
{
    TForm* mainForm = Application->MainForm();
    if (!mainForm)
        return nullptr;
    for (int i = 0; i < mainForm->MDIChildCount(); ++i) {
        TskSkinObjectHost* host = FindSkinObjectHost(mainForm->MDIChildren(i));
        if (host && host->FormState() == wsMaximized)
            return host;
    }
    return nullptr;
}

TskSkinObjectHost* GetActiveMDIChildObjectHost()
{
    TForm* mainForm = Application->MainForm();
    TForm* child = mainForm ? mainForm->ActiveMDIChild() : nullptr;
    return child ? FindSkinObjectHost(child) : nullptr;
}

TskSkinForm* GetMaximizedMDIChildSkinForm()
{
    TskSkinObjectHost* host = GetMaximizedMDIChildObjectHost();
    return host ? host->SkinForm() : nullptr;
}

TskSkinForm* GetActiveMDIChildSkinForm()
{
    TskSkinObjectHost* host = GetActiveMDIChildObjectHost();
    return host ? host->SkinForm() : nullptr;
}
