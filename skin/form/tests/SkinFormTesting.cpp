#include "skin/form/tests/SkinFormTesting.h"

#include "skin/files/SkinWindowDescriptions.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "toolkit/graphics/Bitmap.h"

void THookedForm::WndProc(TMessage& message)
{
    seen.push_back(message.Msg);
    if (intercept && intercept(message))
        return;
    TForm::WndProc(message);
}

TSkinnedTestForm::TSkinnedTestForm(const String& skin, int width, int height)
{
    form.SetCaption(L"Chatvault");
    form.SetBounds(40, 40, width, height);
    form.HandleNeeded();
    skinForm = new TskSkinForm(&form);
    skinForm->SetSkinData(&data);
    if (!skin.empty())
        Load(skin);
}

TSkinnedTestForm::~TSkinnedTestForm()
{
    // The form goes first (it frees the skinned form), while the container still stands.
    form.DestroyComponents();
}

void TSkinnedTestForm::Load(const String& skin) { data.LoadFromCompressedFile(BuiltSkin(skin)); }

void TSkinnedTestForm::Activate(bool active)
{
    // The form's own activation handling focuses its window, which makes the system activate it for
    // real, and the system tells a window that is not the foreground one that it is inactive
    // (WM_NCACTIVATE with FALSE). Whichever window an earlier test left in front must not decide.
    if (active)
        ::SetForegroundWindow(form.Handle());
    ::SendMessageW(form.Handle(), WM_NCACTIVATE, active ? TRUE : FALSE, 0);
    ::SendMessageW(form.Handle(), WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

void GiveTheSkinALayerFrame(TSkinnedTestForm& f, bool grip)
{
    TBitmap* picture = f.data.ActivePicture(0);
    const int width = picture->Width(), height = picture->Height();
    TskDataSkinLayerFrame& frame = *f.data.Content().LayerFrame;
    frame.pictureindex = frame.maskpictureindex = 0;
    frame.lefttoppoint = {10, 10};
    frame.righttoppoint = {width - 10, 10};
    frame.leftbottompoint = {10, height - 10};
    frame.rightbottompoint = {width - 10, height - 10};
    frame.clientrect = {10, 10, width - 10, height - 10};
    frame.borderrect = grip ? TRect{4, 4, width - 4, height - 4} : TRect{};
    frame.hittestenable = grip;
    frame.alphablendvalue = 200;
    frame.inactivealphablendvalue = 120;
}

TMemoryDC::TMemoryDC(int width, int height, COLORREF fill) : m_dc(::CreateCompatibleDC(nullptr))
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    m_bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_old = ::SelectObject(m_dc.Get(), m_bitmap.Get());
    TOwnedBrush brush(::CreateSolidBrush(fill));
    RECT all{0, 0, width, height};
    ::FillRect(m_dc.Get(), &all, brush.Get());
}

namespace real_mouse {
namespace {

// The absolute input coordinates span 0..65535 over the primary screen; rounded up so that the
// system's mapping back (n * size / 65536) lands on the pixel asked for.
LONG Normalized(int pixel, int size) { return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + size - 1) / size); }

void Send(int x, int y, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalized(x, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalized(y, ::GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
}

}  // namespace

void MoveTo(int x, int y) { Send(x, y, 0); }
void Press(int x, int y, bool right) { Send(x, y, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN); }
void Release(int x, int y, bool right) { Send(x, y, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP); }
void Click(int x, int y, bool right)
{
    Press(x, y, right);
    Release(x, y, right);
}

}  // namespace real_mouse
