#include "skin/menus/tests/SkinMenuTesting.h"

#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Timer.h"

namespace menu_test {

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TMenuHostStub::TMenuHostStub(TForm* form, TEventLog& log)
    : TComponent(form), m_form(form), m_log(log), m_menu(new TskSkinMenu(this, form))
{
    m_savedWindowProc = form->WindowProc;
    form->WindowProc = TWndMethod(this, &TMenuHostStub::FormWindowProc);
}

TMenuHostStub::~TMenuHostStub()
{
    m_keyFilter.reset();
    m_form->WindowProc = m_savedWindowProc;
}

void TMenuHostStub::SkinMenuOpen()
{
    if (!m_keyFilter)
        m_keyFilter = std::make_unique<TApplicationMessageFilter>(TMessageEvent(this, &TMenuHostStub::KeyFilter));
}

void TMenuHostStub::SkinMenuClose()
{
    m_keyFilter.reset();
}

void TMenuHostStub::KeyFilter(MSG& msg, bool& handled)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_MOUSEWHEEL)
        return;
    if (msg.message == WM_KEYDOWN) {
        if (TskSkinPopupWindow* top = m_menu->TopLevel(); top && m_menu->Visible())
            top->ProcessKey(static_cast<WORD>(msg.wParam));
        if (msg.wParam == VK_ESCAPE && !m_menu->Visible())
            SkinMenuClose();  // Escape closed the last level: menu mode ends here
    }
    msg.message = WM_NULL;
    handled = true;
}

void TMenuHostStub::FormWindowProc(TMessage& message)
{
    if (IsMenuCloseMessage(message.Msg) && m_menu->Visible())
        m_menu->CloseAll();
    if (message.Msg == WM_SKINMENU_CLOSED) {
        m_log.push_back("form-closed");
        SkinMenuClose();
    }
    m_savedWindowProc(message);
}

TNoticeControl::TNoticeControl(TForm* form, std::string name, TEventLog& log)
    : TCustomControl(form), m_label(std::move(name)), m_log(log)
{
    SetParent(form);
    SetBounds(10, 10, 40, 20);
}

void TNoticeControl::WndProc(TMessage& message)
{
    if (message.Msg == WM_SKINMENU_CLOSED)
        m_log.push_back("closed:" + m_label);
    if (message.Msg == WM_SKINMENU_COMMAND)
        m_log.push_back("command:" + m_label);
    TCustomControl::WndProc(message);
}

TMenuFixture::TMenuFixture() : m_form(std::make_unique<TForm>(nullptr))
{
    m_form->SetBounds(40, 40, 300, 200);
    m_host = new TMenuHostStub(m_form.get(), Log);
    m_menu = new TskSkinPopupMenu(m_form.get());
    m_buttonA = new TNoticeControl(m_form.get(), "A", Log);
    m_buttonB = new TNoticeControl(m_form.get(), "B", Log);
    m_form->Show();
    Application->ProcessMessages();
    Engine().SetCursorSource([this] { return m_pointer; },
                             [this](POINT point) -> HWND {
                                 for (int i = Engine().LevelCount() - 1; i >= 0; --i) {
                                     TskSkinPopupWindow* level = Engine().Level(i);
                                     RECT rect{};
                                     ::GetWindowRect(level->Handle(), &rect);
                                     if (::PtInRect(&rect, point))
                                         return level->Handle();
                                 }
                                 return nullptr;
                             });
}

TMenuFixture::~TMenuFixture()
{
    Engine().CloseLevels(0);
    m_form.reset();
    Application->ProcessMessages();
}

TMenuItem* TMenuFixture::Add(const std::wstring& caption, TMenuItem* parent)
{
    auto* item = new TMenuItem(m_form.get());
    item->SetCaption(caption);
    const std::string label = Narrow(caption);
    item->OnClick = [this, label](TObject*) { Log.push_back("click:" + label); };
    (parent ? parent : m_menu->Items())->Add(item);
    return item;
}

void TMenuFixture::PressKey(WORD key)
{
    ::PostMessageW(m_form->Handle(), WM_KEYDOWN, key, 0);
    Application->ProcessMessages();
}

void TMenuFixture::PointAt(POINT screen)
{
    m_pointer = screen;
}

void TMenuFixture::HoverItem(int level, int item)
{
    TskSkinPopupWindow* window = Engine().Level(level);
    const TRect r = window->Item(item)->ItemRect;
    POINT point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    ::ClientToScreen(window->Handle(), &point);
    PointAt(point);
    window->TrackTimer(nullptr);
}

void TMenuFixture::ClickItem(int level, int item)
{
    HoverItem(level, item);
    TskSkinPopupWindow* window = Engine().Level(level);
    const TRect r = window->Item(item)->ItemRect;
    const LPARAM at = MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ::SendMessageW(window->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window->Handle(), WM_LBUTTONUP, 0, at);
    Application->ProcessMessages();
}

THeldSystemTicks::THeldSystemTicks(const TTimer& timer)
    : m_filter([ticks = timer.Handle()](MSG& msg, bool& handled) {
          handled = handled || (msg.message == WM_TIMER && msg.hwnd == ticks);
      })
{
}

std::string TMenuFixture::Selected(int level)
{
    TskSkinPopupWindow* window = Engine().Level(level);
    const int index = window->SelectedIndex();
    return index < 0 ? std::string("none") : Narrow(window->Item(index)->MenuItem()->Caption());
}

}  // namespace menu_test
