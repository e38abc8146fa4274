// A form of every kind of toolkit control, drawn off screen through WM_PRINT and WM_PAINT into a
// DC and compared with a picture taken before. Fonts and themes differ between systems, so the comparison allows small
// differences on a share of the pixels; a control that stops drawing, moves or changes colour
// fails it.
#include "toolkit/controls/Bevel.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/controls/PageControl.h"
#include "toolkit/controls/Panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class TfrmDemo : public TForm {
public:
    explicit TfrmDemo(TComponent* owner) : TForm(owner)
    {
        TComponentLoading loading(this);
        SetBorderStyle(bsSingle);
        SetBounds(40, 40, 420, 300);
        SetClientWidth(400);
        SetClientHeight(260);
        SetCaption(L"Toolkit demo");

        auto* panel = Make<TPanel>(this, 8, 8, 384, 40);
        panel->SetCaption(L"");
        auto* label = Make<TLabel>(panel, 8, 12, 100, 16);
        label->SetCaption(L"Record:");
        auto* edit = Make<TEdit>(panel, 80, 9, 200, 21);
        edit->SetText(L"MyVideo-1.avi");
        auto* button = Make<TButton>(panel, 296, 7, 80, 25);
        button->SetCaption(L"Browse");

        Make<TBevel>(this, 8, 56, 384, 2);

        auto* pages = Make<TPageControl>(this, 8, 64, 384, 188);
        auto* general = new TTabSheet(this);
        general->SetCaption(L"General");
        general->SetPageControl(pages);
        auto* advanced = new TTabSheet(this);
        advanced->SetCaption(L"Advanced");
        advanced->SetPageControl(pages);
        pages->SetActivePage(general);

        auto* list = Make<TListBox>(general, 8, 8, 160, 120);
        for (const wchar_t* item : {L"MSN Conversations", L"Full Screen", L"Selected Window", L"Selected Region"})
            list->Items()->Add(item);
        list->SetItemIndex(1);
        auto* combo = Make<TComboBox>(general, 184, 8, 180, 21);
        combo->SetStyle(csDropDownList);
        combo->Items()->SetCommaText(L"MPEG-1,MPEG-4,FLV");
        combo->SetItemIndex(1);
        loading.Finish();
    }

private:
    template <class C>
    C* Make(TWinControl* parent, int left, int top, int width, int height)
    {
        auto* control = new C(this);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
};

struct TPicture32 {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // top-down, 0x00RRGGBB
};

// Each window draws into a bitmap of its own, at its own origin: the system's buttons clip their
// painting to their client rectangle in device units, so a DC with a moved origin shows nothing.
void PrintWindowTree(TWinControl& control, HDC target, int x, int y)
{
    const HWND window = control.Handle();
    RECT frame{};
    ::GetWindowRect(window, &frame);
    POINT clientOrigin{0, 0};
    ::ClientToScreen(window, &clientOrigin);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    TWindowDC screen(nullptr);
    const TOwnedDC whole(::CreateCompatibleDC(screen.Get()));
    const TOwnedBitmap wholeBitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
    const TSelectObject wholeSelected(whole.Get(), wholeBitmap.Get());
    // What the frame leaves undrawn shows the dialog colour, not a new bitmap's black.
    const RECT all{0, 0, width, height};
    ::FillRect(whole.Get(), &all, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(whole.Get()), PRF_NONCLIENT);
    const RECT client = control.ClientRect();
    const TOwnedDC inner(::CreateCompatibleDC(screen.Get()));
    const TOwnedBitmap innerBitmap(::CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    {
        const TSelectObject innerSelected(inner.Get(), innerBitmap.Get());
        control.Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(inner.Get()));
        control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(inner.Get()));
        ::BitBlt(whole.Get(), clientOrigin.x - frame.left, clientOrigin.y - frame.top, client.right, client.bottom,
                 inner.Get(), 0, 0, SRCCOPY);
    }
    ::BitBlt(target, x, y, width, height, whole.Get(), 0, 0, SRCCOPY);
    for (int i = 0; i < control.ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control.Controls(i));
        if (child && child->Visible())
            PrintWindowTree(*child, target, x + clientOrigin.x - frame.left + child->Left(),
                            y + clientOrigin.y - frame.top + child->Top());
    }
}

TPicture32 PrintClient(TForm& form)
{
    const HWND window = form.Handle();
    RECT client{};
    ::GetClientRect(window, &client);
    TPicture32 picture{client.right, client.bottom, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const TOwnedBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const TOwnedDC dc(::CreateCompatibleDC(nullptr));
    {
        const TSelectObject selected(dc.Get(), bitmap.Get());
        // The form's client area only: its frame is the system's (Wine draws its own).
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        RECT frame{};
        ::GetWindowRect(window, &frame);
        PrintWindowTree(form, dc.Get(), frame.left - origin.x, frame.top - origin.y);
        ::GdiFlush();
        const auto* source = static_cast<const std::uint32_t*>(bits);
        picture.pixels.assign(source, source + static_cast<size_t>(picture.width) * picture.height);
    }
    for (auto& pixel : picture.pixels)
        pixel &= 0x00FFFFFF;
    return picture;
}

// Wine sees the build's Unix paths on drive Z:.
// Under the source tree that CTest names (CV_SOURCE_DIR).
std::filesystem::path GoldenPath(const char* name)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    return std::filesystem::path(Utf8ToString(root ? root : ".")) / "platform" / "toolkit" / "tests" / "golden" / name;
}

void SaveBmp(const std::filesystem::path& path, const TPicture32& picture)
{
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = picture.width;
    header.biHeight = -picture.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const auto size = static_cast<DWORD>(picture.pixels.size() * sizeof(std::uint32_t));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + size;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(picture.pixels.data()), size);
}

bool LoadBmp(const std::filesystem::path& path, TPicture32& picture)
{
    std::ifstream in(path, std::ios::binary);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    if (!in.read(reinterpret_cast<char*>(&file), sizeof(file)) ||
        !in.read(reinterpret_cast<char*>(&header), sizeof(header)) || file.bfType != 0x4D42 ||
        header.biBitCount != 32 || header.biHeight >= 0 || header.biWidth <= 0)
        return false;
    picture.width = header.biWidth;
    picture.height = -header.biHeight;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    in.seekg(file.bfOffBits);
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(picture.pixels.data()), picture.pixels.size() * sizeof(std::uint32_t)));
}

// The share of pixels whose colour differs by more than `channelTolerance` in any channel.
double DifferingShare(const TPicture32& a, const TPicture32& b, int channelTolerance)
{
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int ca = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
            const int cb = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
            if (std::abs(ca - cb) > channelTolerance) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

TEST(DemoFormTest, LooksAsItsGoldenPicture)
{
    TfrmDemo form(nullptr);
    form.Show();
    // No focus: a focused edit would show its selection only when the form happens to be active.
    ::SetFocus(nullptr);
    const TPicture32 actual = PrintClient(form);
    ASSERT_EQ(actual.width, 400);
    ASSERT_EQ(actual.height, 260);

    const auto golden = GoldenPath("forms_demo.bmp");
    // Taken again on purpose only: CV_UPDATE_GOLDEN=1.
    if (const char* update = std::getenv("CV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        SaveBmp(golden, actual);
        GTEST_SKIP() << "golden picture written";
    }
    TPicture32 expected;
    ASSERT_TRUE(LoadBmp(golden, expected)) << "missing golden picture " << golden.string();
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    const double share = DifferingShare(expected, actual, 48);
    if (share > 0.03)
        SaveBmp("forms_demo.actual.bmp", actual);  // in the test's working directory, to look at
    EXPECT_LE(share, 0.03) << "the demo form draws differently; see forms_demo.actual.bmp";
}

}  // namespace
