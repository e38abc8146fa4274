#pragma once
// The record-setup dialog ("Ready to Record"): what to record (a conversation, the full screen, a
// picked window or a region), where the file goes, its format, frame rate, codecs and sound. On
// Record it checks the choices, refuses with a message box what cannot be recorded, and fills
// `Setting`, which the main window completes with its preview and hands to the engine window. While it
// is open, the graph of the choice is built ahead (the engine keeps it stopped; a window's for its size of
// now), so that Record only names the file and runs it; one not used is given up when the dialog is
// cancelled.
#include "pipeline/capture/VCRDef.h"
#include "recorder/forms/CodecConfigButtons.h"
#include "recorder/forms/ConversationWindows.h"
#include "recorder/forms/RecordDevices.h"
#include "recorder/forms/RecordLists.h"
#include "toolkit/forms/Form.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TTimer;
class TskAceMultiLang;
class TskSkinButton;
class TskSkinCheckRadioBox;
class TskSkinComboBox;
class TskSkinEdit;
class TskSkinForm;
class TskSkinListBox;
class TskSkinNumericEdit;
class TskSkinPanel;
class TskSkinRadioGroup;
class TskSkinSaveDialog;
class TskSkinSelectDirectoryDialog;
class TskSkinStdLabel;
class TImage;

// Where a recording is to go: its folder made (with its parents) and there, and whether a file of its
// name is there already.
struct TOutputPlace {
    bool FolderExists = false;
    bool FileExists = false;
};

class TfrmRecordApplyForm : public TForm {
public:
    explicit TfrmRecordApplyForm(TComponent* owner);
    ~TfrmRecordApplyForm() override;

    // "MSN Conversations" was chosen with a listed conversation selected.
    bool ConversationChosen() const;
    // The extension of the chosen output format.
    String FormatExtension() const;
    // The chosen audio codec's state, for the recording this dialog sets up.
    String AudioCodecState() const { return Codecs.AudioState(Lists); }

    TVCRRecordSetting Setting;
    HWND PickedWindow = nullptr;
    // Makes the folder of the file at this path and looks for the file. Record waits for it only so long
    // (a network folder whose server is gone answers after the network's time-out); tests put a slow one.
    std::function<TOutputPlace(const String& path)> CheckOutputPlace;

    TskSkinForm* skSkinForm = nullptr;
    // cbVideoCodec, cbFrameRate, cbbFormat, cbAudioInput, cbAudioCodec, cbAudioLine1, cbAudioLine2.
    TRecordLists Lists;
    TCodecConfigButtons Codecs;
    TskAceMultiLang* smLanguage = nullptr;
    TskSkinRadioGroup* rgRecordType = nullptr;
    TskSkinPanel* pnMsn = nullptr;
    TskSkinListBox* lbMsnList = nullptr;
    TskSkinButton* btnReload = nullptr;
    TskSkinCheckRadioBox* ckbOnlyCaptureVideo = nullptr;
    TskSkinPanel* pnFullScreen = nullptr;
    TskSkinStdLabel* lbScreenWidth = nullptr;
    TskSkinStdLabel* lbScreenHeight = nullptr;
    TskSkinPanel* pnSelectedWindow = nullptr;
    TImage* imgDragArea = nullptr;
    TskSkinStdLabel* lbWndTitle = nullptr;
    TskSkinStdLabel* lbX = nullptr;
    TskSkinStdLabel* lbY = nullptr;
    TskSkinStdLabel* lbW = nullptr;
    TskSkinStdLabel* lbH = nullptr;
    TskSkinPanel* pnSelectedRegion = nullptr;
    TskSkinNumericEdit* edtX = nullptr;
    TskSkinNumericEdit* edtY = nullptr;
    TskSkinNumericEdit* edtW = nullptr;
    TskSkinNumericEdit* edtH = nullptr;
    TskSkinButton* btnSelectRegion = nullptr;
    TskSkinEdit* edtFolder = nullptr;
    TskSkinButton* btnBrowse = nullptr;
    TskSkinEdit* edtFileName = nullptr;
    TskSkinButton* btnBrowseFile = nullptr;  // "skSkinButton4"
    TskSkinSelectDirectoryDialog* sdFolder = nullptr;
    TskSkinSaveDialog* sd = nullptr;
    TskSkinPanel* pnAdvance = nullptr;
    TskSkinCheckRadioBox* cbCaptureAudio = nullptr;
    TskSkinCheckRadioBox* cbSaveAsDefault = nullptr;
    TskSkinButton* btnAdv = nullptr;
    TskSkinButton* btnRecord = nullptr;
    TskSkinButton* btnCancel = nullptr;
    TTimer* tmCatch = nullptr;
    TTimer* tmPrepare = nullptr;

protected:
    void DoShow() override;

private:
    void CreateChoicePanels();
    void CreateFileControls();
    void CreateAdvancedPanel();
    void LoadSettings();
    void ConnectHandlers();
    void SaveDefaults();
    // The refusals of Record: false (after its box) when the choice cannot be recorded.
    bool FillRecordObject();
    // Points `setting` at what of the conversation is recorded: the whole window, or its video only. False
    // when only the video was asked for and the conversation shows none: the whole window is recorded then.
    bool AimAtConversation(const TConversationWindow& conversation, TVCRRecordSetting& setting) const;
    // What the controls show now, read only (no box, no folder made): the format, frame rate, codecs and
    // sound of the recording.
    TVCRRecordSetting ChoicesOfNow() const;
    // The region the edits name, cut to the screen; none when nothing of it lies on the screen.
    std::optional<RECT> RegionOfNow() const;
    // A choice whose graph can be built before Record, with its codecs' state: the full screen, a region,
    // or a window that shows (not minimised). A window's size is looked at again at the start.
    struct TPreparableChoice {
        TVCRRecordSetting Setting;
        String AudioCodecState;
        bool Same(const TPreparableChoice& other) const;
    };
    std::optional<TPreparableChoice> PreparableChoiceOfNow() const;
    void tmPrepareTimer(TObject* sender);

    void rgRecordTypeClick(TObject* sender);
    void btnReloadClick(TObject* sender);
    void btnBrowseClick(TObject* sender);
    void skSkinButton4Click(TObject* sender);
    void lbMsnListListBoxClick(TObject* sender);
    void ListConversations();
    void ShowFullScreenSize();
    void imgDragAreaMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void imgDragAreaMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void imgDragAreaPaint(TObject* sender);
    void tmCatchTimer(TObject* sender);
    void ShowPickedWindow(HWND window);
    void EndPick();
    void btnSelectRegionClick(TObject* sender);
    void btnAdvClick(TObject* sender);
    void cbbFormatChange(TObject* sender);
    void cbAudioInputChange(TObject* sender);
    void cbCaptureAudioClick(TObject* sender);
    void btnRecordClick(TObject* sender);

    // lbRegionX, lbRegionY, lbRegionW, lbRegionH.
    enum TRegionAxis { kX, kY, kWidth, kHeight };
    TskSkinStdLabel* m_regionLabels[4] = {};
    // A number with its translated name; the name alone without one.
    String SizeText(TRegionAxis axis, std::optional<int> value) const;
    std::unique_ptr<TRecordDevices> m_devices;
    std::vector<TConversationWindow> m_conversations;
    String m_pickedClass;
    bool m_picking = false;
    HWND m_framedWindow = nullptr;  // the window whose frame the pick shows now
    RECT m_framedRect{};            // where that frame is drawn
    String m_advancedCaption;       // the Advanced button's caption while its panel is closed
    std::optional<TPreparableChoice> m_choiceSeen;      // at the last tick
    std::optional<TPreparableChoice> m_choicePrepared;  // the one last built ahead (or tried)
};
