#include "skin/controls/SkinHint.h"

#include "skin/controls/SkinLink.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/form/SkinData.h"
#include "toolkit/controls/Control.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>
#include <vector>

namespace {

// The living components, so that a handler or window class handed back on destruction never
// belongs to one that is gone. Never destroyed: the application, a static made before this list,
// frees the hints its forms own after the program's statics made later have gone.
std::vector<TskSkinHint*>& LiveHints()
{
    static auto* hints = new std::vector<TskSkinHint*>;
    return *hints;
}

bool IsLiveHint(const void* object)
{
    const auto& hints = LiveHints();
    return std::find(hints.begin(), hints.end(), object) != hints.end();
}

// What the application had before the first component took it over.
struct TApplicationHintState {
    bool taken = false;
    THintWindowClass windowClass = nullptr;
    TShowHintEvent onShowHint;
};

TApplicationHintState& SavedApplicationState()
{
    static TApplicationHintState state;
    return state;
}

void PublishSkinHint(TPublisher<TskSkinHint>& p)
{
    using H = TskSkinHint;
    p.Property(L"LineSeparator", L"string", &H::LineSeparator, &H::SetLineSeparator)
        .Property(L"DefaultFont", L"TFont", &H::DefaultFont, &H::SetDefaultFont)
        .Property(L"UseSkinFont", L"Boolean", &H::UseSkinFont, &H::SetUseSkinFont)
        .Property(L"AlphaBlendSupport", L"Boolean", &H::AlphaBlendSupport, &H::SetAlphaBlendSupport)
        .Property(L"AlphaBlend", L"Boolean", &H::AlphaBlend, &H::SetAlphaBlend)
        .Property(L"AlphaBlendValue", L"Byte", &H::AlphaBlendValue, &H::SetAlphaBlendValue)
        .Property(L"AlphaBlendAnimation", L"Boolean", &H::AlphaBlendAnimation, &H::SetAlphaBlendAnimation)
        .Property(L"SkinData", L"TskSkinData", &H::SkinData, &H::SetSkinData)
        .Property(L"Active", L"Boolean", &H::Active, &H::SetActive)
        .Property(L"OnShowHint", L"TShowHintEvent", &H::OnShowHint, &H::OnShowHint);
}

THintWindowClass SkinHintWindowClass()
{
    return &MakeHintWindow<TskSkinHintWindow>;
}

// The application makes its hint window anew from the current class.
void RecreateApplicationHintWindow()
{
    const bool show = Application->ShowHint();
    Application->SetShowHint(!show);
    Application->SetShowHint(show);
}

}  // namespace

TskSkinHint::TskSkinHint(TComponent* owner) : TComponent(owner), m_defaultFont(std::make_unique<TFont>())
{
    PublishProperties<TskSkinHint, TComponent>(&PublishSkinHint);
    CursorPos = [] {
        POINT p{};
        ::GetCursorPos(&p);
        return p;
    };
    m_hintWindow = new TskSkinHintWindow(this);
    m_hintWindow->SetVisible(false);
    LiveHints().push_back(this);
    if (!ComponentState().Contains(csDesigning))
        TakeOverApplication();
}

TskSkinHint::~TskSkinHint()
{
    BeginDestroy();  // the hint window goes with the other owned components
    m_hintWindow = nullptr;
    auto& hints = LiveHints();
    hints.erase(std::remove(hints.begin(), hints.end(), this), hints.end());
    m_manualTimer.Stop();
    if (!ComponentState().Contains(csDesigning))
        GiveBackApplication();
    if (m_skinData)
        m_skinData->RemoveFreeNotification(this);
}

void TskSkinHint::TakeOverApplication()
{
    auto& saved = SavedApplicationState();
    if (!saved.taken) {
        saved.taken = true;
        saved.windowClass = HintWindowClass;
        saved.onShowHint = Application->OnShowHint;
    }
    if (HintWindowClass != SkinHintWindowClass()) {
        HintWindowClass = SkinHintWindowClass();
        RecreateApplicationHintWindow();
    }
    Application->OnShowHint = TShowHintEvent(this, &TskSkinHint::ApplicationShowHint);
    Application->SetHintShortPause(100);
}

// The program may free a hint before its main form: no hint may reach it afterwards. Another living
// component takes over; with none left the application gets back what it had.
void TskSkinHint::GiveBackApplication()
{
    if (auto* window = dynamic_cast<TskSkinHintWindow*>(Application->HintWindow()))
        window->ForgetServing(this);
    if (Application->OnShowHint != TShowHintEvent(this, &TskSkinHint::ApplicationShowHint))
        return;
    auto& hints = LiveHints();
    const auto heir = std::find_if(hints.begin(), hints.end(), [](TskSkinHint* hint) { return hint->Active(); });
    if (heir != hints.end()) {
        Application->OnShowHint = TShowHintEvent(*heir, &TskSkinHint::ApplicationShowHint);
        return;
    }
    auto& saved = SavedApplicationState();
    Application->OnShowHint = IsLiveHint(saved.onShowHint.Data()) ? TShowHintEvent() : saved.onShowHint;
    if (hints.empty() && HintWindowClass == SkinHintWindowClass()) {
        HintWindowClass = saved.windowClass;
        RecreateApplicationHintWindow();
    }
    saved = {};
}

void TskSkinHint::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_skinData)
        m_skinData = nullptr;
    if (operation == opRemove && component == m_extraImageList)
        m_extraImageList = nullptr;
}

void TskSkinHint::SetDefaultFont(TFont* value)
{
    m_defaultFont->Assign(value);
}

void TskSkinHint::SetAlphaBlendSupport(bool value)
{
    m_alphaBlendSupport = value && (ComponentState().Contains(csDesigning) || IsWindows2000OrLater());
}

void TskSkinHint::SetSkinData(TskSkinData* value)
{
    if (m_skinData)
        m_skinData->RemoveFreeNotification(this);
    m_skinData = value;
    if (value)
        value->FreeNotification(this);
}

void TskSkinHint::SetActive(bool value)
{
    m_active = value;
    if (value && Application->MainForm()) {
        TForm* mainForm = Application->MainForm();
        for (int i = 0; i < mainForm->ComponentCount(); ++i) {
            auto* other = dynamic_cast<TskSkinHint*>(mainForm->Components(i));
            if (other && other != this && other->Active())
                other->SetActive(false);
        }
    }
    if (!ComponentState().Contains(csDesigning) && m_active)
        Application->OnShowHint = TShowHintEvent(this, &TskSkinHint::ApplicationShowHint);
}

void TskSkinHint::ClearExtras()
{
    m_extraTitle.clear();
    m_extraImageIndex = 0;
    if (m_extraImageList)
        m_extraImageList->RemoveFreeNotification(this);
    m_extraImageList = nullptr;
}

void TskSkinHint::ApplicationShowHint(String& hintStr, bool& canShow, THintInfo& hintInfo)
{
    ClearExtras();
    if (auto* skinned = dynamic_cast<TskSkinLink*>(hintInfo.HintControl)) {
        m_extraTitle = skinned->HintTitle();
        m_extraImageIndex = skinned->HintImageIndex();
        m_extraImageList = skinned->HintImageList();
        if (m_extraImageList)
            m_extraImageList->FreeNotification(this);
    }
    if (OnShowHint)
        OnShowHint(hintStr, canShow, hintInfo);
}

// --- The manual hint ---------------------------------------------------------------------------------

void TskSkinHint::ShowHintAtCursor(const String& text)
{
    m_manualTimer.Stop();
    m_manualText = text;
    ClearExtras();
    TTimer* timer = m_manualTimer.Start(Application->HintPause(), TNotifyEvent(this, &TskSkinHint::ShowHintTimer));
    timer->SetEnabled(true);
}

void TskSkinHint::ShowHintTimer(TObject*)
{
    if (!m_manualTimer.Running())
        return;
    POINT p = CursorPos();
    p.y += GetCursorHeight();
    m_hintWindow->ActivateHint(RECT{p.x, p.y, p.x, p.y}, m_manualText);
    // No active hint component served it: the window holds an old text or none, and stays hidden.
    if (!m_hintWindow->ServingHint()) {
        m_manualTimer.Stop();
        return;
    }
    m_hintWindow->SetVisible(true);
    TTimer* timer = m_manualTimer.Start(Application->HintHidePause(), TNotifyEvent(this, &TskSkinHint::HideHintTimer));
    timer->SetEnabled(true);
}

void TskSkinHint::HideHintTimer(TObject*)
{
    HideHint();
}

void TskSkinHint::HideHint()
{
    m_manualTimer.Stop();
    if (!m_hintWindow->Visible())
        return;
    m_hintWindow->SetVisible(false);
    if (m_hintWindow->HandleAllocated())
        ::SetWindowPos(m_hintWindow->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    ClearExtras();
}

int TskSkinHint::GetCursorHeight()
{
    const int fallback = ::GetSystemMetrics(SM_CYCURSOR);
    ICONINFO info{};
    if (!::GetIconInfo(::GetCursor(), &info))
        return fallback;
    // Both bitmaps of the information are ours to delete, whatever happens below.
    TOwnedBitmap maskBitmap(info.hbmMask);
    TOwnedBitmap colourBitmap(info.hbmColor);
    BITMAP geometry{};
    if (!info.hbmMask || !::GetObjectW(info.hbmMask, sizeof(geometry), &geometry) || geometry.bmBitsPixel != 1)
        return fallback;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } bitmapInfo{};
    bitmapInfo.header.biSize = sizeof(BITMAPINFOHEADER);
    bitmapInfo.header.biWidth = geometry.bmWidth;
    bitmapInfo.header.biHeight = geometry.bmHeight;
    bitmapInfo.header.biPlanes = 1;
    bitmapInfo.header.biBitCount = 1;
    const size_t rowBytes = ((static_cast<size_t>(geometry.bmWidth) + 31) & ~size_t{31}) / 8;
    std::vector<std::uint8_t> bits(rowBytes * static_cast<size_t>(geometry.bmHeight));
    TOwnedDC dc(::CreateCompatibleDC(nullptr));
    if (bits.empty() || !::GetDIBits(dc.Get(), info.hbmMask, 0, static_cast<UINT>(geometry.bmHeight), bits.data(),
                                     reinterpret_cast<BITMAPINFO*>(&bitmapInfo), DIB_RGB_COLORS))
        return fallback;
    const TskCursorMask mask{bits.data(), bits.size(), geometry.bmWidth, geometry.bmHeight, 1,
                             static_cast<int>(info.yHotspot)};
    return CursorHeightBelowHotSpot(mask, fallback);
}
