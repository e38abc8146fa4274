#include "recorder/forms/RecordApplyForm.h"

#include "apptools/SPTools.h"
#include "pipeline/capture/ChatRecorder.h"
#include "pipeline/capture/RecorderGraphTools.h"
#include "pipeline/capture/RegionPicker.h"
#include "recorder/EngineWnd.h"
#include "recorder/core/BoundedCall.h"
#include "recorder/core/FormRules.h"
#include "recorder/core/RecordingNames.h"
#include "recorder/forms/FormBuilding.h"
#include "recorder/forms/FormLayout.h"
#include "rtl/Conversions.h"
#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/dialogs/SkinSelectDirectoryDialog.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinEdit.h"
#include "skin/edits/SkinListBox.h"
#include "skin/edits/SkinNumericEdit.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/objects/Timer.h"
#include "web/download/WebCoreTools.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

TOutputPlace MakeOutputPlace(const String& path)
{
    const String folder = recorder::WithoutTrailingBackslashes(ExtractFilePath(path));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder), error);
    return {DirectoryExists(folder), FileExists(path)};
}

// How often the dialog looks whether its choice has changed, and how long a choice must hold still to be
// built ahead: typing a region's numbers passes through regions nobody wants.
constexpr unsigned kPrepareTick = 250;

constexpr int kClientWidth = 470;
constexpr int kMainHeight = 372;
constexpr int kBrowseWidth = 96;
constexpr int kAdvanceHeight = 208;
constexpr int kPanelTop = 84;
constexpr int kPanelHeight = 136;

int EditNumber(TskSkinNumericEdit* edit)
{
    return StrToIntDef(Trim(edit->Text()), 0);
}

// The drag icon: a cross-hair in a ring, or the empty ring while the pick runs, drawn in the skin's
// text colour on the panel itself (a white square stood out on a dark skin, and black lines vanished).
void DrawDragIcon(TImage* image, bool withCrossHair)
{
    const TColor ink = ColorToRGB(static_cast<TColor>(frmEngineWnd->skSkinData->SkinColors().cbtntext));
    const TColor around = ink == clFuchsia ? clLime : clFuchsia;
    TBitmap* bitmap = image->Picture()->Bitmap();
    bitmap->SetSize(image->Width(), image->Height());
    bitmap->SetTransparentColor(around);
    image->SetTransparent(true);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(around);
    canvas->FillRect({0, 0, image->Width(), image->Height()});
    canvas->Pen()->SetColor(ink);
    canvas->Pen()->SetWidth(2);
    const int cx = image->Width() / 2, cy = image->Height() / 2;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Ellipse(cx - 12, cy - 12, cx + 12, cy + 12);
    if (withCrossHair) {
        canvas->MoveTo(cx, cy - 16);
        canvas->LineTo(cx, cy + 17);
        canvas->MoveTo(cx - 16, cy);
        canvas->LineTo(cx + 17, cy);
    }
    canvas->Brush()->SetStyle(bsSolid);
    image->Invalidate();
}

// Where the frame of `window` is drawn; empty for none.
RECT WindowFrameRect(HWND window)
{
    RECT r{};
    if (!window || !::GetWindowRect(window, &r))
        return RECT{};
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    return r;
}

// A frame drawn on the desktop in NOT-XOR: drawn twice at the same place, it is gone. The device
// context and the pen live for one drawing only.
void ToggleFrame(const RECT& r)
{
    if (::IsRectEmpty(&r))
        return;
    HWND desktop = ::GetDesktopWindow();
    HDC dc = ::GetWindowDC(desktop);
    if (!dc)
        return;
    HPEN pen = ::CreatePen(PS_SOLID, 3, RGB(255, 255, 0));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    const int oldMode = ::SetROP2(dc, R2_NOTXORPEN);
    ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
    ::SetROP2(dc, oldMode);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::ReleaseDC(desktop, dc);
}

// Shows a conversation or picked window normally only when it is minimised: a maximised one stays so.
void RestoreIfMinimised(HWND window)
{
    if (::IsIconic(window))
        ::ShowWindow(window, SW_RESTORE);
}

}  // namespace

TfrmRecordApplyForm::TfrmRecordApplyForm(TComponent* owner) : TForm(owner), CheckOutputPlace(MakeOutputPlace)
{
    // While the user chooses, the recording's libraries load: Record then starts it without that wait.
    WarmUpRecordingParts();
    TComponentLoading loading(this);
    skSkinForm = MakeSkinnedDialog(this, L"frmRecordApplyForm", L"Ready to Record", kClientWidth,
                                   kMainHeight + kAdvanceHeight);

    rgRecordType = PlaceControl<TskSkinRadioGroup>(this, this, L"rgRecordType", 10, 8, kClientWidth - 20, 70);
    rgRecordType->SetCaption(L"Choose Record Object");
    rgRecordType->SetColumns(2);
    for (const wchar_t* item : {L"MSN Conversations", L"Full Screen", L"Selected Window", L"Selected Region"})
        rgRecordType->Items()->Add(item);

    CreateChoicePanels();
    CreateFileControls();
    CreateAdvancedPanel();

    tmCatch = new TTimer(this);
    tmCatch->SetName(L"tmCatch");
    tmCatch->SetInterval(1);
    tmCatch->SetEnabled(false);
    tmCatch->OnTimer = TNotifyEvent(this, &TfrmRecordApplyForm::tmCatchTimer);
    tmPrepare = new TTimer(this);
    tmPrepare->SetName(L"tmPrepare");
    tmPrepare->SetInterval(kPrepareTick);
    tmPrepare->SetEnabled(false);
    tmPrepare->OnTimer = TNotifyEvent(this, &TfrmRecordApplyForm::tmPrepareTimer);

    smLanguage = AddTranslator(this);

    // The advanced panel starts hidden; the dialog is shorter by its height.
    pnAdvance->SetVisible(false);
    SetClientHeight(kMainHeight);

    m_devices = std::make_unique<TRecordDevices>();
    Lists.Fill(*m_devices, frmEngineWnd->LangStr(L"strNoCompress"));
    LoadSettings();
    loading.Finish();
    ConnectHandlers();
}

TfrmRecordApplyForm::~TfrmRecordApplyForm()
{
    EndPick();
    // A graph built ahead for a recording that does not come holds the sound input and the encoder.
    if (frmEngineWnd && ModalResult() != mrOk)
        frmEngineWnd->ReleasePreparedRecording();
}

void TfrmRecordApplyForm::CreateChoicePanels()
{
    const int width = kClientWidth - 20;
    pnMsn = PlaceControl<TskSkinPanel>(this, this, L"pnMsn", 10, kPanelTop, width, kPanelHeight);
    PlaceLabel(this, pnMsn, L"lbChooseConversation", L"Choose your conversation", 8, 6, 300);
    lbMsnList = PlaceControl<TskSkinListBox>(this, pnMsn, L"lbMsnList", 8, 26, width - 120, kPanelHeight - 34);
    btnReload = PlaceControl<TskSkinButton>(this, pnMsn, L"btnReload", width - 104, 26, 96, 25);
    btnReload->SetCaption(L"Reload");
    ckbOnlyCaptureVideo = PlaceControl<TskSkinCheckRadioBox>(this, pnMsn, L"ckbOnlyCaptureVideo", width - 104, 60, 100, 40);
    ckbOnlyCaptureVideo->SetWordWrap(true);
    ckbOnlyCaptureVideo->SetCaption(L"Only Capture Video");

    pnFullScreen = PlaceControl<TskSkinPanel>(this, this, L"pnFullScreen", 10, kPanelTop, width, kPanelHeight);
    PlaceLabel(this, pnFullScreen, L"lbFullScreenNote", L"The whole screen is recorded.", 16, 16, width - 32);
    lbScreenWidth = PlaceLabel(this, pnFullScreen, L"lbScreenWidth", L"", 16, 44, width - 32);
    lbScreenHeight = PlaceLabel(this, pnFullScreen, L"lbScreenHeight", L"", 16, 66, width - 32);

    pnSelectedWindow = PlaceControl<TskSkinPanel>(this, this, L"pnSelectedWindow", 10, kPanelTop, width, kPanelHeight);
    PlaceLabel(this, pnSelectedWindow, L"lbDragNote", L"Drag the icon onto the window to record:", 16, 8,
               width - 32);
    imgDragArea = new TImage(this);
    imgDragArea->SetName(L"imgDragArea");
    imgDragArea->SetParent(pnSelectedWindow);
    imgDragArea->SetBounds(chatvault_layout::kDragIconLeft, chatvault_layout::kDragIconTop,
                           chatvault_layout::kDragIconSize, chatvault_layout::kDragIconSize);
    imgDragArea->OnMouseDown = TMouseEvent(this, &TfrmRecordApplyForm::imgDragAreaMouseDown);
    imgDragArea->OnMouseUp = TMouseEvent(this, &TfrmRecordApplyForm::imgDragAreaMouseUp);
    lbWndTitle = PlaceLabel(this, pnSelectedWindow, L"lbWndTitle", L"", 72, 34, width - 88);
    lbX = PlaceLabel(this, pnSelectedWindow, L"lbX", L"X:", 72, 60, 90);
    lbY = PlaceLabel(this, pnSelectedWindow, L"lbY", L"Y:", 168, 60, 90);
    lbW = PlaceLabel(this, pnSelectedWindow, L"lbW", L"Width:", 72, 84, 90);
    lbH = PlaceLabel(this, pnSelectedWindow, L"lbH", L"Height:", 168, 84, 90);

    pnSelectedRegion = PlaceControl<TskSkinPanel>(this, this, L"pnSelectedRegion", 10, kPanelTop, width, kPanelHeight);
    const struct {
        const wchar_t* label;
        const wchar_t* labelName;
        const wchar_t* name;
        TskSkinNumericEdit** edit;
    } edits[] = {{L"X:", L"lbRegionX", L"edtX", &edtX},
                 {L"Y:", L"lbRegionY", L"edtY", &edtY},
                 {L"Width:", L"lbRegionW", L"edtW", &edtW},
                 {L"Height:", L"lbRegionH", L"edtH", &edtH}};
    int left = 16;
    TskSkinStdLabel** label = m_regionLabels;
    for (const auto& e : edits) {
        *label++ = PlaceLabel(this, pnSelectedRegion, e.labelName, e.label, left, 16, 90);
        *e.edit = PlaceControl<TskSkinNumericEdit>(this, pnSelectedRegion, e.name, left, 38, 90, 22);
        (*e.edit)->SetValueType(vtInteger);
        (*e.edit)->SetMinValue(-32000);
        (*e.edit)->SetMaxValue(32000);
        left += 104;
    }
    btnSelectRegion = PlaceControl<TskSkinButton>(this, pnSelectedRegion, L"skSkinButton5", 16, 76, 120, 25);
    btnSelectRegion->SetCaption(L"Select");
}

void TfrmRecordApplyForm::CreateFileControls()
{
    const int top = kPanelTop + kPanelHeight + 10;
    PlaceLabel(this, this, L"lbSaveFolder", L"Save Folder", 10, top + 3, 90);
    const int fieldWidth = kClientWidth - 114 - kBrowseWidth - 6;
    const int browseLeft = kClientWidth - 10 - kBrowseWidth;
    edtFolder = PlaceControl<TskSkinEdit>(this, this, L"edtFolder", 104, top, fieldWidth, 22);
    btnBrowse = PlaceControl<TskSkinButton>(this, this, L"btnBrowse", browseLeft, top - 1, kBrowseWidth, 24);
    btnBrowse->SetCaption(L"Browse...");
    PlaceLabel(this, this, L"lbFileName", L"File Name", 10, top + 33, 90);
    edtFileName = PlaceControl<TskSkinEdit>(this, this, L"edtFileName", 104, top + 30, fieldWidth, 22);
    btnBrowseFile = PlaceControl<TskSkinButton>(this, this, L"skSkinButton4", browseLeft, top + 29, kBrowseWidth, 24);
    btnBrowseFile->SetCaption(L"Browse...");
    sdFolder = new TskSkinSelectDirectoryDialog(this);
    sdFolder->SetName(L"sdFolder");
    sdFolder->SetSkinData(frmEngineWnd->skSkinData);
    sdFolder->SetCtrlSkinData(frmEngineWnd->skSkinData);
    sd = new TskSkinSaveDialog(this);
    sd->SetName(L"sd");
    sd->SetSkinData(frmEngineWnd->skSkinData);
    sd->SetCtrlSkinData(frmEngineWnd->skSkinData);
    sd->Filter = L"All files|*.*";

    cbCaptureAudio = PlaceControl<TskSkinCheckRadioBox>(this, this, L"cbCaptureAudio", 10, top + 62, 200, 22);
    cbCaptureAudio->SetCaption(L"Capture Audio");
    cbSaveAsDefault = PlaceControl<TskSkinCheckRadioBox>(this, this, L"cbSaveAsDefault", 220, top + 62, 240, 22);
    cbSaveAsDefault->SetCaption(L"Save as Default Settings");

    const int buttons = kMainHeight - 36;
    btnAdv = PlaceControl<TskSkinButton>(this, this, L"btnAdv", 10, buttons, 110, 27);
    btnAdv->SetCaption(L"Advanced >>");
    btnRecord = PlaceControl<TskSkinButton>(this, this, L"btnRecord", kClientWidth - 230, buttons, 105, 27);
    btnRecord->SetCaption(L"Record");
    btnRecord->SetDefault(true);
    btnCancel = PlaceControl<TskSkinButton>(this, this, L"btnCancel", kClientWidth - 115, buttons, 105, 27);
    btnCancel->SetCaption(L"Cancel");
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);
}

void TfrmRecordApplyForm::CreateAdvancedPanel()
{
    pnAdvance = PlaceControl<TskSkinPanel>(this, this, L"pnAdvance", 10, kMainHeight, kClientWidth - 20,
                                           kAdvanceHeight - 10);
    Lists.Place(this, pnAdvance, 8, 8, 230, 210);
    Codecs.Place(this, pnAdvance, 8, 8, 230);
}

void TfrmRecordApplyForm::LoadSettings()
{
    // Controls are set here before any handler is connected: nothing runs a click handler.
    TSettings* settings = frmEngineWnd->GetSettings();
    cbSaveAsDefault->SetChecked(settings->ReadBool(L"SaveAsDefault", false));
    Lists.Load(*m_devices, *settings, L"Standard MPEG Encoder v6", L"MPEG Layer-3");
    Codecs.Load(*settings, Lists);
    const bool captureAudio = settings->ReadBool(L"CaptureAudio", true);
    cbCaptureAudio->SetChecked(captureAudio);
    for (TskSkinComboBox* list : {Lists.AudioInput, Lists.AudioLine1, Lists.AudioLine2, Lists.AudioCodec})
        list->SetEnabled(captureAudio);
    ckbOnlyCaptureVideo->SetChecked(settings->ReadBool(L"OnlyCaptureVideo", false));

    const String next = frmEngineWnd->NextOutputFileName(L"AVI");
    edtFolder->SetText(recorder::WithoutTrailingBackslashes(ExtractFilePath(next)));
    edtFileName->SetText(ExtractFileName(frmEngineWnd->NextOutputFileName(FormatExtension())));
}

void TfrmRecordApplyForm::ConnectHandlers()
{
    rgRecordType->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::rgRecordTypeClick);
    btnReload->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::btnReloadClick);
    lbMsnList->OnListBoxClick = TNotifyEvent(this, &TfrmRecordApplyForm::lbMsnListListBoxClick);
    btnSelectRegion->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::btnSelectRegionClick);
    btnBrowse->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::btnBrowseClick);
    btnBrowseFile->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::skSkinButton4Click);
    btnAdv->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::btnAdvClick);
    Lists.Format->OnChange = TNotifyEvent(this, &TfrmRecordApplyForm::cbbFormatChange);
    Lists.AudioInput->OnChange = TNotifyEvent(this, &TfrmRecordApplyForm::cbAudioInputChange);
    cbCaptureAudio->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::cbCaptureAudioClick);
    btnRecord->OnClick = TNotifyEvent(this, &TfrmRecordApplyForm::btnRecordClick);
    Codecs.Connect(Lists, *m_devices, this);
}

void TfrmRecordApplyForm::DoShow()
{
    TForm::DoShow();
    DrawDragIcon(imgDragArea, true);
    rgRecordType->SetItemIndex(0);
    rgRecordTypeClick(this);
    tmPrepare->SetEnabled(true);
}

bool TfrmRecordApplyForm::ConversationChosen() const
{
    const int index = lbMsnList->ItemIndex();
    return rgRecordType->ItemIndex() == 0 && index >= 0 && index < static_cast<int>(m_conversations.size());
}

String TfrmRecordApplyForm::FormatExtension() const
{
    const int index = recorder::ClampListIndex(Lists.Format->ItemIndex(), kOutputFormatCount, 1);
    return kOutputFormats[index].Extension;
}

void TfrmRecordApplyForm::rgRecordTypeClick(TObject*)
{
    TskSkinPanel* panels[] = {pnMsn, pnFullScreen, pnSelectedWindow, pnSelectedRegion};
    const int choice = rgRecordType->ItemIndex();
    for (int i = 0; i < 4; ++i)
        panels[i]->SetVisible(i == choice);
    if (choice == 0)
        ListConversations();
    else if (choice == 1)
        ShowFullScreenSize();
    else if (choice == 2)
        ShowPickedWindow(PickedWindow);  // in the language of now
}

void TfrmRecordApplyForm::ListConversations()
{
    lbMsnList->Items()->Clear();
    if (!ListConversationWindows(m_conversations)) {
        m_conversations.clear();
        frmEngineWnd->ShowMessageDlg(L"MSGBOX_NoMsnWnd", {}, 5, skmtInformation, {skmbOK}, 0);
        return;
    }
    for (const TConversationWindow& conversation : m_conversations)
        lbMsnList->Items()->Add(conversation.Title);
}

void TfrmRecordApplyForm::btnBrowseClick(TObject*)
{
    sdFolder->Directory = edtFolder->Text();
    if (sdFolder->Execute())
        edtFolder->SetText(recorder::WithoutTrailingBackslashes(sdFolder->Directory));
}

void TfrmRecordApplyForm::skSkinButton4Click(TObject*)
{
    // The dialog opens in the chosen folder with the chosen name; a name picked in another folder
    // takes that folder along, so the two fields always name the file the user picked.
    sd->SetFileName(recorder::JoinFolder(edtFolder->Text(), edtFileName->Text()));
    // The chosen format's type comes first and is chosen; the types the language names follow.
    const String otherTypes = sd->Filter;
    const int format = recorder::ClampListIndex(Lists.Format->ItemIndex(), kOutputFormatCount, 1);
    sd->Filter = recorder::SaveFilterForFormat(Lists.Format->Items()->Strings(format), kOutputFormats[format].Extension,
                                               otherTypes);
    sd->FilterIndex = 1;
    const bool chosen = sd->Execute();
    sd->Filter = otherTypes;
    if (!chosen)
        return;
    edtFolder->SetText(recorder::WithoutTrailingBackslashes(ExtractFilePath(sd->FileName())));
    edtFileName->SetText(ExtractFileName(sd->FileName()));
}

void TfrmRecordApplyForm::btnReloadClick(TObject*)
{
    rgRecordType->SetItemIndex(0);
    rgRecordTypeClick(this);
    tmPrepare->SetEnabled(true);
}

void TfrmRecordApplyForm::lbMsnListListBoxClick(TObject*)
{
    const int index = lbMsnList->ItemIndex();
    if (index < 0 || index >= static_cast<int>(m_conversations.size()))
        return;
    const TConversationWindow& conversation = m_conversations[index];
    if (!IsSameWindow(conversation.TopWindow, conversation.ClassName))
        return;
    const bool wasVisible = ::IsWindowVisible(conversation.TopWindow) != FALSE;
    ::ShowWindow(conversation.TopWindow, SW_SHOWNOACTIVATE);
    if (!wasVisible)
        frmEngineWnd->ShowMessageDlg(L"MSGBOX_RestoreMSNWND", {}, 5, skmtInformation, {skmbOK}, 0);
}

void TfrmRecordApplyForm::ShowFullScreenSize()
{
    const RECT desktop = DesktopRect();
    lbScreenWidth->SetCaption(SizeText(kWidth, desktop.right - desktop.left));
    lbScreenHeight->SetCaption(SizeText(kHeight, desktop.bottom - desktop.top));
}

String TfrmRecordApplyForm::SizeText(TRegionAxis axis, std::optional<int> value) const
{
    // The region's labels are the translated names of the four numbers.
    const String name = m_regionLabels[axis]->Caption();
    return value ? name + L" " + IntToStr(*value) : name;
}

void TfrmRecordApplyForm::imgDragAreaMouseDown(TObject*, TMouseButton button, TShiftState, int, int)
{
    if (button != mbLeft)
        return;
    DrawDragIcon(imgDragArea, false);
    if (HCURSOR cursor = ::LoadCursorW(::GetModuleHandleW(nullptr), L"DRAGCURSOR"))
        ::SetCursor(cursor);
    else
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
    m_picking = true;
    tmCatch->SetEnabled(true);
}

void TfrmRecordApplyForm::tmCatchTimer(TObject*)
{
    // The pick holds the mouse; a lost capture (another window took it) ends the pick.
    if (!m_picking || !::GetCapture()) {
        EndPick();
        DrawDragIcon(imgDragArea, true);
        return;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HWND window = ::WindowFromPoint(cursor);
    if (window) {
        POINT inside = cursor;
        ::ScreenToClient(window, &inside);
        if (HWND child = ::ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE); child && child != window)
            window = child;
    }
    // The frame is taken off where it was drawn: the window under it may have moved since.
    const RECT frame = WindowFrameRect(window);
    if (window == m_framedWindow && ::EqualRect(&frame, &m_framedRect))
        return;
    ToggleFrame(m_framedRect);
    ToggleFrame(frame);
    m_framedRect = frame;
    if (window != m_framedWindow)
        ShowPickedWindow(window);
    m_framedWindow = window;
}

void TfrmRecordApplyForm::EndPick()
{
    m_picking = false;
    if (tmCatch)
        tmCatch->SetEnabled(false);
    ToggleFrame(m_framedRect);
    m_framedRect = RECT{};
    m_framedWindow = nullptr;
}

void TfrmRecordApplyForm::imgDragAreaMouseUp(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    if (button != mbLeft || !m_picking)
        return;
    EndPick();
    DrawDragIcon(imgDragArea, true);
    // The window where the button went up, not where the mouse is by the time this runs: on a busy
    // machine the user may already have moved on, to this dialog's Record button, and nothing would be
    // picked.
    const POINT released = imgDragArea->ClientToScreen(POINT{x, y});
    HWND window = ::WindowFromPoint(released);
    // Our own dialog is no window to record.
    if (window && (window == Handle() || ::IsChild(Handle(), window)))
        window = nullptr;
    PickedWindow = window;
    m_pickedClass = window ? WindowClassName(window) : String();
    ShowPickedWindow(window);
}

void TfrmRecordApplyForm::ShowPickedWindow(HWND window)
{
    RECT r{};
    if (!window || !::GetWindowRect(window, &r)) {
        lbWndTitle->SetCaption(L"");
        lbX->SetCaption(SizeText(kX, std::nullopt));
        lbY->SetCaption(SizeText(kY, std::nullopt));
        lbW->SetCaption(SizeText(kWidth, std::nullopt));
        lbH->SetCaption(SizeText(kHeight, std::nullopt));
        return;
    }
    lbWndTitle->SetCaption(GetWindowTextStr(window));
    lbX->SetCaption(SizeText(kX, r.left));
    lbY->SetCaption(SizeText(kY, r.top));
    lbW->SetCaption(SizeText(kWidth, r.right - r.left));
    lbH->SetCaption(SizeText(kHeight, r.bottom - r.top));
}

void TfrmRecordApplyForm::btnSelectRegionClick(TObject*)
{
    RECT region{};
    if (!PickRegion(region))
        return;
    edtX->SetText(IntToStr(region.left));
    edtY->SetText(IntToStr(region.top));
    edtW->SetText(IntToStr(region.right - region.left));
    edtH->SetText(IntToStr(region.bottom - region.top));
    Setting.CaptureRect = region;
}

void TfrmRecordApplyForm::btnAdvClick(TObject*)
{
    const bool show = !pnAdvance->Visible();
    // The button says what it does next: hide the panel it opened, or open it again.
    if (show) {
        m_advancedCaption = btnAdv->Caption();
        btnAdv->SetCaption(frmEngineWnd->LangStr(L"strAdvancedHide"));
    } else {
        btnAdv->SetCaption(m_advancedCaption);
    }
    pnAdvance->SetVisible(show);
    SetClientHeight(show ? kMainHeight + kAdvanceHeight : kMainHeight);
}

void TfrmRecordApplyForm::cbbFormatChange(TObject*)
{
    edtFileName->SetText(recorder::NameWithFormatExtension(edtFileName->Text(), FormatExtension()));
}

void TfrmRecordApplyForm::cbAudioInputChange(TObject*)
{
    Lists.RefreshLines(*m_devices);
}

void TfrmRecordApplyForm::cbCaptureAudioClick(TObject*)
{
    const bool on = cbCaptureAudio->Checked();
    for (TskSkinComboBox* list : {Lists.AudioInput, Lists.AudioLine1, Lists.AudioLine2, Lists.AudioCodec})
        list->SetEnabled(on);
    if (on && Lists.AudioInput->Items()->Count() > 0 && Lists.AudioInput->ItemIndex() != 0) {
        Lists.AudioInput->SetItemIndex(0);
        cbAudioInputChange(this);
    }
}

void TfrmRecordApplyForm::SaveDefaults()
{
    TSettings* settings = frmEngineWnd->GetSettings();
    settings->WriteBool(L"SaveAsDefault", cbSaveAsDefault->Checked());
    if (!cbSaveAsDefault->Checked())
        return;
    Lists.Save(*settings);
    Codecs.Save(*settings, Lists);
    settings->WriteBool(L"OnlyCaptureVideo", ckbOnlyCaptureVideo->Checked());
    settings->WriteString(L"RecordSavingFile", recorder::WithoutTrailingBackslashes(Trim(edtFolder->Text())));
    settings->WriteBool(L"CaptureAudio", cbCaptureAudio->Checked());
}

void TfrmRecordApplyForm::btnRecordClick(TObject*)
{
    const String folder = Trim(edtFolder->Text());
    const String name = Trim(edtFileName->Text());
    if (folder.empty() || name.empty()) {
        frmEngineWnd->dlgMessage->MessageDlg(L"You should select a file to record.", skmtError, {skmbOK}, 0);
        return;
    }
    if (!frmEngineWnd->AcceptRecordingsFolder(folder))
        return;
    const String path = recorder::JoinFolder(folder, name);
    // The folder is made and the file looked for off this thread: a network folder whose server is gone
    // answers only after the network's time-out, and the dialog must not freeze meanwhile.
    const std::optional<TOutputPlace> place = recorder::CallWithin<TOutputPlace>(
        TfrmEngineWnd::kFolderCheckLimit, [check = CheckOutputPlace, path] { return check(path); });
    if (!place) {
        frmEngineWnd->ShowMessageDlg(L"MSGBOX_FolderUnreachable", {folder}, 0, skmtError, {skmbOK}, 0);
        return;
    }
    const bool exists = place->FileExists;
    if (exists && frmEngineWnd->ShowMessageDlg(L"MSGBOX_FileExistsAlert", {}, 0, skmtConfirmation,
                                               {skmbYes, skmbNo}, 0) != mrYes)
        return;

    Setting = ChoicesOfNow();
    Setting.OutputFile = path;
    if (!place->FolderExists) {
        frmEngineWnd->ShowMessageDlg(L"MSGBOX_CANNOTCREATEDIR", {}, 0, skmtConfirmation, {skmbOK}, 0);
        return;
    }
    if (!FillRecordObject())
        return;

    // The old file goes now, so that nothing of it can remain behind a shorter recording. One that stays
    // (a player holds it open) would be written over in place, its tail left behind the new recording:
    // nothing is recorded over it.
    if (exists && !::DeleteFileW(path.c_str()) && FileExists(path)) {
        frmEngineWnd->ShowMessageDlg(L"MSGBOX_CannotReplaceFile", {path}, 0, skmtError, {skmbOK}, 0);
        return;
    }
    // Only a dialog that records stores its choices.
    SaveDefaults();
    SetModalResult(mrOk);
}

bool TfrmRecordApplyForm::FillRecordObject()
{
    switch (rgRecordType->ItemIndex()) {
    case 1:
        Setting.CaptureRect = DesktopRect();
        return true;
    case 2:
        if (!IsSameWindow(PickedWindow, m_pickedClass)) {
            frmEngineWnd->ShowMessageDlg(L"MSGBOX_SelectWidnow", {}, 5, skmtInformation, {skmbOK}, 0);
            return false;
        }
        Setting.TargetWindow = PickedWindow;
        RestoreIfMinimised(::GetAncestor(PickedWindow, GA_ROOT));
        ::SetForegroundWindow(::GetAncestor(PickedWindow, GA_ROOT));
        return true;
    case 3: {
        const std::optional<RECT> region = RegionOfNow();
        if (!region) {
            frmEngineWnd->ShowMessageDlg(L"MSGBOX_SelectRegion", {}, 5, skmtInformation, {skmbOK}, 0);
            return false;
        }
        Setting.CaptureRect = *region;
        return true;
    }
    case 0:
    default: {
        const int index = lbMsnList->ItemIndex();
        if (index < 0 || index >= static_cast<int>(m_conversations.size())) {
            frmEngineWnd->ShowMessageDlg(L"MSGBOX_NoMsnWnd", {}, 0, skmtInformation, {skmbOK}, 0);
            return false;
        }
        const TConversationWindow& conversation = m_conversations[index];
        if (!IsSameWindow(conversation.TopWindow, conversation.ClassName) || !::IsWindow(conversation.CaptureWindow)) {
            frmEngineWnd->ShowMessageDlg(L"MSGBOX_NoWnd", {}, 0, skmtInformation, {skmbOK}, 0);
            ListConversations();
            return false;
        }
        RestoreIfMinimised(conversation.TopWindow);
        if (!AimAtConversation(conversation, Setting))
            frmEngineWnd->ShowMessageDlg(L"MSGBOX_NOVideoConversation", {}, 0, skmtInformation, {skmbOK}, 0);
        return true;
    }
    }
}

bool TfrmRecordApplyForm::AimAtConversation(const TConversationWindow& conversation, TVCRRecordSetting& setting) const
{
    setting.TargetWindow = conversation.CaptureWindow;
    setting.HasVideoChild = conversation.Tabbed;
    if (!ckbOnlyCaptureVideo->Checked())
        return true;
    if (conversation.Tabbed) {
        if (!conversation.VideoWindow || !::IsWindow(conversation.VideoWindow))
            return false;  // the whole conversation is recorded
        setting.TargetWindow = conversation.VideoWindow;
        return true;
    }
    TSettings* settings = frmEngineWnd->GetSettings();
    setting.SubWidth = settings->ReadConstInteger(L"WndChildWidth", 315);
    setting.SubHeight = settings->ReadConstInteger(L"WndChildHeight", 235);
    setting.AnchorPoint = {settings->ReadConstInteger(L"WndChildAnchorPoint.X", 29),
                           settings->ReadConstInteger(L"WndChildAnchorPoint.Y", 95)};
    setting.AnchorType = settings->ReadConstInteger(L"WndChildAhchorType", 1);
    return true;
}

TVCRRecordSetting TfrmRecordApplyForm::ChoicesOfNow() const
{
    TVCRRecordSetting setting;
    const int format = recorder::ClampListIndex(Lists.Format->ItemIndex(), kOutputFormatCount, 1);
    setting.FormatCode = TfrmEngineWnd::FormatCode(format);
    setting.AnchorType = -1;
    setting.FrameRateIndex = recorder::ClampListIndex(Lists.FrameRate->ItemIndex(), kFrameRateCount, 1);
    setting.CaptureAudio = cbCaptureAudio->Checked() && Lists.AudioInput->Items()->Count() > 0;
    setting.AudioLine1 = Lists.AudioLine1->ItemIndex();
    setting.AudioLine2 = Lists.AudioLine2->ItemIndex();
    if (Lists.VideoCodec->ItemIndex() > 0)
        setting.VideoCodecClsid = m_devices->FindFilterClsid(1, Lists.VideoCodec->Text());
    setting.OutputType = setting.FormatCode < 0 ? otAviMux : otEncoder;
    if (Lists.AudioCodec->ItemIndex() > 0) {
        setting.AudioCodecMode = 2;
        setting.AudioCodecClsid = m_devices->FindFilterClsid(0, Lists.AudioCodec->Text());
    } else {
        setting.AudioCodecMode = 0;
    }
    // Stored names: the status translates "No Compress" in the language it is shown in.
    setting.VideoCodecName = StoredCodecName(Lists.VideoCodec);
    setting.AudioCodecName = StoredCodecName(Lists.AudioCodec);
    setting.AudioDeviceIndex = std::max(Lists.AudioInput->ItemIndex(), 0);
    return setting;
}

std::optional<RECT> TfrmRecordApplyForm::RegionOfNow() const
{
    const int x = EditNumber(edtX), y = EditNumber(edtY);
    recorder::TScreenBox region = {x, y, x + EditNumber(edtW), y + EditNumber(edtH)};
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const recorder::TScreenBox screen = {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                         top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (!recorder::ClampRegionToScreen(region, screen))
        return std::nullopt;
    return RECT{region.Left, region.Top, region.Right, region.Bottom};
}

bool TfrmRecordApplyForm::TPreparableChoice::Same(const TPreparableChoice& other) const
{
    return SameRecordingGraph(Setting, other.Setting) && AudioCodecState == other.AudioCodecState;
}

std::optional<TfrmRecordApplyForm::TPreparableChoice> TfrmRecordApplyForm::PreparableChoiceOfNow() const
{
    TPreparableChoice choice{ChoicesOfNow(), AudioCodecState()};
    switch (rgRecordType->ItemIndex()) {
    case 1:
        choice.Setting.RecordObject = roFullScreen;
        choice.Setting.CaptureRect = DesktopRect();
        break;
    case 0: {
        // Windows are built for their size of now; Record builds anew if the window has changed its size.
        if (!ConversationChosen())
            return std::nullopt;
        const TConversationWindow& conversation = m_conversations[lbMsnList->ItemIndex()];
        if (!IsSameWindow(conversation.TopWindow, conversation.ClassName) || !::IsWindow(conversation.CaptureWindow) ||
            ::IsIconic(conversation.TopWindow))
            return std::nullopt;
        choice.Setting.RecordObject = roConversationWindow;
        AimAtConversation(conversation, choice.Setting);
        break;
    }
    case 2:
        if (!IsSameWindow(PickedWindow, m_pickedClass) || ::IsIconic(::GetAncestor(PickedWindow, GA_ROOT)))
            return std::nullopt;
        choice.Setting.RecordObject = roPickedWindow;
        choice.Setting.TargetWindow = PickedWindow;
        break;
    case 3: {
        const std::optional<RECT> region = RegionOfNow();
        if (!region)
            return std::nullopt;
        choice.Setting.RecordObject = roRegion;
        choice.Setting.CaptureRect = *region;
        break;
    }
    default:
        return std::nullopt;
    }
    // Named at the start; a file is made only when the graph runs.
    choice.Setting.OutputFile = CombinePaths(Trim(edtFolder->Text()), Trim(edtFileName->Text()));
    return choice;
}

// The graph of the choice of now is built once the choice has held still for a tick, while the user still
// looks at the dialog; Record then finds it built. Building holds the dialog for as long as it takes, once
// per choice, instead of the main window after the click; the built graph's source grabs nothing until it
// runs.
void TfrmRecordApplyForm::tmPrepareTimer(TObject*)
{
    // Not while a box, the pick or the region picker has the user: the choice is being made.
    if (m_picking || !::IsWindowEnabled(Handle()))
        return;
    // Nor while the user's hands are at work (typing a region's numbers, clicking through the choices):
    // building holds the dialog, and the keys typed meanwhile would stutter behind it.
    LASTINPUTINFO lastInput{sizeof(LASTINPUTINFO), 0};
    if (::GetLastInputInfo(&lastInput) && ::GetTickCount() - lastInput.dwTime < kPrepareTick)
        return;
    const std::optional<TPreparableChoice> now = PreparableChoiceOfNow();
    if (!now) {
        m_choiceSeen.reset();
        if (m_choicePrepared) {
            frmEngineWnd->ReleasePreparedRecording();
            m_choicePrepared.reset();
        }
        return;
    }
    const bool heldStill = m_choiceSeen && m_choiceSeen->Same(*now);
    m_choiceSeen = now;
    if (!heldStill || (m_choicePrepared && m_choicePrepared->Same(*now)))
        return;
    // Tried once per choice: one that cannot be built is not built again at every tick, and Record then
    // builds it anew and says what went wrong.
    m_choicePrepared = now;
    frmEngineWnd->PrepareRecording(now->Setting, now->AudioCodecState);
}
