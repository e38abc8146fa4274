#pragma once
// The base of every ActiveX control we place on a form. The control's OLE object is made on first
// use (a property, a method, or the window) and activated in place inside the control's own
// window, which is a plain container: the object's window is its child and follows its size. The
// container side of OLE (client site, in-place site and frame, control site, ambient properties)
// is one COM object, TOleControlSite, whose life is counted by the object; the control reaches it
// only while both live. Events of the object's event interface arrive by DISPID and are handed
// on by their position in the control data.
#include "rtl/String.h"
#include "toolkit/com/ComHelpers.h"
#include "toolkit/controls/WinControl.h"

#include <ole2.h>
#include <olectl.h>
#include <windows.h>

#include <memory>
#include <vector>

class TOleControlSite;
class TOleEventSink;

// What a control class tells its base: whom to create and which events it binds, in order.
struct TControlData {
    CLSID ClassID{};
    IID EventIID{};
    std::vector<DISPID> EventDispIDs;  // position i is the control's event i
    int Version = 0;
};

// Interfaces a descendant adds to the container side (document-host questions and the like).
// It lives inside the site object, whose reference count it shares: every interface it hands out
// answers AddRef, Release and QueryInterface through the site (Outer()).
class TOleSiteExtension {
public:
    virtual ~TOleSiteExtension() = default;
    // The interface `iid` of this extension, AddRef'ed through the site; E_NOINTERFACE otherwise.
    virtual HRESULT FindInterface(REFIID iid, void** object) = 0;
    // The control lets go of the site: nothing the extension keeps of the control may be reached any
    // more. The site, and the extension with it, may be freed at once after (the object had already
    // let go of it), so the control reaches the extension no more either.
    virtual void ControlGone() noexcept {}
    IUnknown* Outer() const { return m_outer; }

private:
    friend class TOleControlSite;
    IUnknown* m_outer = nullptr;
};

class TOleControl : public TWinControl {
public:
    TOleControl(TComponent* owner, const TControlData& controlData);
    ~TOleControl() override;

    const TControlData& ControlData() const { return m_controlData; }
    // The control's OLE object, made on first use; EOleSysError when the class cannot be had.
    IOleObject* OleObject();
    IDispatch* ControlDispatch();
    bool OleObjectCreated() const { return m_oleObject != nullptr; }
    // The object's window inside ours, null until it is active in place.
    HWND ObjectWindow() const { return m_objectWindow; }

    // The object's automation properties and methods by DISPID; a failure raises EOleSysError.
    void GetProperty(DISPID dispid, VARIANT& value);
    void SetProperty(DISPID dispid, const VARIANT& value);
    bool GetBoolProp(DISPID dispid);
    void SetBoolProp(DISPID dispid, bool value);
    String GetStringProp(DISPID dispid);
    int GetIntProp(DISPID dispid);
    // Arguments in their natural order (the first argument first).
    void InvokeMethod(DISPID dispid, const std::vector<VARIANT>& arguments, VARIANT* result = nullptr);

    // Tells the object that one of the container's ambient properties changed.
    void AmbientPropertyChanged(DISPID dispid);
    HRESULT DoVerb(LONG verb);
    // UI activation: the object takes the keyboard focus and its menus and accelerators go live.
    bool UIActivateObject();

    // The container's standard answers to the object's IDispatch questions (ambient properties):
    // descendants that answer more call these for the rest.
    HRESULT AmbientInvoke(DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result);

protected:
    // The event at `index` of the control data's list came with `params` (arguments reversed, as
    // IDispatch delivers them).
    virtual void InvokeEvent(int index, DISPPARAMS& params);
    // Installs the interfaces a descendant adds to the site; call before the object is made.
    void SetSiteExtension(std::unique_ptr<TOleSiteExtension> extension);
    // Leaves the object: events unadvised, the object deactivated, closed and its site cleared.
    // Descendants whose site extension reaches back into them call it first in their destructor.
    void DestroyOleObject();
    // In-place activation into the current window (made when the object is).
    void ActivateInPlace();
    // The object's window leaves ours for good (our window is going): deactivation in place.
    void DeactivateInPlace();
    // For descendants that keep the object's window across a new window of ours.
    void SetObjectWindow(HWND window) { m_objectWindow = window; }
    void UpdateObjectRects();

    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;

private:
    friend class TOleControlSite;
    friend class TOleEventSink;
    void CreateOleObject();
    void DispatchEvent(DISPID dispid, DISPPARAMS& params);
    bool TranslateObjectAccelerator(TMessage& message);

    TControlData m_controlData;
    std::unique_ptr<TOleSiteExtension> m_pendingExtension;
    ComPtr<TOleControlSite> m_site;
    ComPtr<TOleEventSink> m_eventSink;
    ComPtr<IOleObject> m_oleObject;
    ComPtr<IDispatch> m_dispatch;
    ComPtr<IOleInPlaceObject> m_inPlaceObject;
    ComPtr<IOleInPlaceActiveObject> m_activeObject;
    HWND m_objectWindow = nullptr;
    bool m_creating = false;
};

// The text a failed automation call left in its exception information, for EOleSysError.
String ExcepInfoText(const EXCEPINFO& info);
