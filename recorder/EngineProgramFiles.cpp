// The engine window's dealings with the files beside the program and the system: languages, skins,
// tool-bar icons, the names of new recordings, the start with Windows and the uploader.
#include "recorder/EngineWnd.h"

#include "apptools/SPTools.h"
#include "codecs/png/SkPngImage.h"
#include "codecs/png/SkPngImageList.h"
#include "recorder/core/BoundedCall.h"
#include "recorder/core/ProgramFiles.h"
#include "recorder/core/RecordingNames.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"
#include "rtl/TextFile.h"
#include "skin/language/AceMultiLangData.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/language/LanguageFile.h"
#include "skin/language/LanguageText.h"
#include "skin/form/DecodedSkin.h"
#include "skin/form/SkinData.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Owned.h"

#include <cstdio>

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The Run entry's name is fixed: one made under one language is found again under any other.
constexpr wchar_t kRunValueName[] = L"Chatvault";

// A tool-bar icon is a few hundred bytes: larger files are not icons.
constexpr LONGLONG kMaxIconFileBytes = 1 << 20;

// The whole file in one read, then decoded from memory: the decoder's small reads would each be
// a call into the system. nullptr when the file is missing, unreadable or no picture.
std::unique_ptr<TskPngImage> ReadIconFile(const String& path)
{
    TOwnedFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxIconFileBytes)
        return nullptr;
    TMemoryStream bytes;
    bytes.SetSize(size.QuadPart);
    DWORD read = 0;
    if (!::ReadFile(file.Get(), bytes.Memory(), static_cast<DWORD>(size.QuadPart), &read, nullptr) ||
        read != size.QuadPart)
        return nullptr;
    auto picture = std::make_unique<TskPngImage>();
    try {
        picture->LoadFromStream(&bytes);
    } catch (const Exception&) {
        return nullptr;
    }
    // The skin library's reader keeps what it read before a fault: a picture without size is none.
    if (picture->Width() <= 0 || picture->Height() <= 0)
        return nullptr;
    return picture;
}

std::vector<String> FilesMatching(const String& mask)
{
    TStringList list;
    ListFiles(mask, &list, true);
    std::vector<String> files;
    for (int i = 0; i < list.Count(); ++i)
        files.push_back(list.Strings(i));
    return files;
}

String TestVersionOf(const String& languageFile)
{
    String value;
    TLanguageText::FindIn(DecodeText(LanguageFileBytes(LoadFileToString(languageFile))).Text, L"Info", L"testver", value);
    return value;
}

}  // namespace

void TfrmEngineWnd::LoadLanguage(const String& name)
{
    // The name comes from the settings and becomes part of a path: one that would lead out of
    // "langs\" is taken as the built-in language's.
    const String language = recorder::IsPlainFileTitle(name) ? name : String(L"English");
    m_currentLanguage = language;
    const String path = ProgramFolder() + L"langs\\" + language + L".lan";
    if (FileExists(path))
        smdCurrent->LoadFromFile(path);
    StoreSetting(L"Language", language);
}

int TfrmEngineWnd::ListLanguages(std::vector<String>& names, std::vector<String>& captions)
{
    names = recorder::SortedFileTitles(FilesMatching(ProgramFolder() + L"langs\\*.lan"));
    captions.clear();
    for (const String& name : names)
        captions.push_back(
            recorder::LanguageCaption(name, TestVersionOf(ProgramFolder() + L"langs\\" + name + L".lan")));
    return static_cast<int>(names.size());
}

int TfrmEngineWnd::ListSkins(std::vector<String>& names)
{
    names = recorder::SkinMenuNames(FilesMatching(ProgramFolder() + L"skins\\*.skn"));
    return static_cast<int>(names.size());
}

void TfrmEngineWnd::ApplySkin(const String& name)
{
    const String path = ProgramFolder() + L"skins\\" + name + L".skn";
    const bool named = recorder::IsPlainFileTitle(name) && FileExists(path);
    // The skin in use already: nothing to load again (the setting is written all the same).
    const bool builtInInUse = skSkinData->CompressedStoredSkin() == skCompressedStoredSkin && !skSkinData->Empty();
    if (named ? (!builtInInUse && SameText(name, m_currentSkin) && !skSkinData->Empty()) : builtInInUse) {
        StoreSetting(L"Skin", m_currentSkin);
        return;
    }
    bool loaded = false;
    if (named) {
        try {
            loaded = LoadSkinFile(path);
        } catch (const Exception&) {
            loaded = false;  // a damaged skin file: the built-in skin, and the setting is cleared
        }
    }
    if (loaded) {
        m_currentSkin = name;
    } else {
        skSkinData->LoadFromStoredSkin(skCompressedStoredSkin);
        skSkinData->SetCompressedStoredSkin(skCompressedStoredSkin);
        m_currentSkin.clear();
    }
    StoreSetting(L"Skin", m_currentSkin);
}

bool TfrmEngineWnd::LoadSkinFile(const String& path)
{
    // Read and decoded on the side first: a damaged file must not replace the skin in use.
    TDecodedSkinFile file = DecodePackedSkinFile(path);
    // A file that carries no skin, or an image version this reader does not know, shows nothing of
    // its own: the container is left alone.
    if (!file.HasStoredSkin || !file.Skin)
        return false;
    skSkinData->SetCompressedStoredSkin(nullptr);
    skSkinData->LoadDecodedSkin([&file] { return std::move(file.Skin); });
    return !skSkinData->Empty();
}

String TfrmEngineWnd::GetCurrentSkin() const
{
    return skSkinData->CompressedStoredSkin() == skCompressedStoredSkin ? String() : m_currentSkin;
}

void TfrmEngineWnd::LoadIcons()
{
    liIconsPng->PngImages()->Clear();
    const String folder = ProgramFolder() + L"res\\images\\";
    for (int i = 1; i <= 70; ++i) {
        // A missing file, one that cannot be read and a damaged picture all end the icons here.
        std::unique_ptr<TskPngImage> picture = ReadIconFile(folder + L"il_" + IntToStrPadded(i, 2, L'0') + L".png");
        if (!picture)
            return;
        if (i == 1) {
            // The list takes its size from the first icon.
            liIconsPng->SetPngWidth(picture->Width());
            liIconsPng->SetPngHeight(picture->Height());
        }
        liIconsPng->PngImages()->Add()->TakePngImage(std::move(picture));
    }
}

String TfrmEngineWnd::RecordingsFolder()
{
    String folder = m_settings->ReadString(L"RecordSavingFile", L"");
    // A folder relative to whatever the current folder is would scatter recordings: refused.
    if (!folder.empty() && !recorder::IsAbsoluteFolder(folder))
        folder.clear();
    if (folder.empty())
        folder = GetUserShellFolder(L"My Video");
    if (folder.empty())
        folder = GetUserShellFolder(L"Personal") + L"\\My Videos";
    return folder;
}

bool TfrmEngineWnd::AcceptRecordingsFolder(const String& folder)
{
    if (recorder::IsAbsoluteFolder(folder))
        return true;
    ShowMessageDlg(L"MSGBOX_FolderNotFull", {folder}, 0, skmtError, {skmbOK}, 0);
    return false;
}

String TfrmEngineWnd::NextOutputFileName(const String& extension)
{
    const String folder = RecordingsFolder();
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t stamp[32];
    std::swprintf(stamp, 32, L"%02u%02u%02u-%02u%02u%02u", now.wYear % 100u, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    const String stampText = stamp;
    // A folder on a network whose server is gone would hold the opening dialog for the network's time-out:
    // then the first name is offered unchecked, and Record says what is wrong with the folder.
    const std::optional<String> checked =
        recorder::CallWithin<String>(kFolderCheckLimit, [folder, stampText, extension] {
            ForceDirectories(folder);
            return recorder::NextRecordingPath(folder, stampText, extension,
                                               [](const String& path) { return FileExists(path); });
        });
    if (checked)
        return *checked;
    return recorder::NextRecordingPath(folder, stampText, extension, [](const String&) { return false; });
}

bool TfrmEngineWnd::SetAutoRun(bool on)
{
    HKEY key = nullptr;
    LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_WRITE, &key);
    if (status == ERROR_SUCCESS) {
        TOwnedKey owned(key);
        if (on) {
            // Started by the system at logon: into the tray, not as a window in the user's way.
            const String command = L"\"" + GetExeFileName() + L"\" -autorun";
            status = ::RegSetValueExW(key, kRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                      static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        } else {
            status = ::RegDeleteValueW(key, kRunValueName);
            if (status == ERROR_FILE_NOT_FOUND)
                status = ERROR_SUCCESS;  // nothing to remove
        }
    } else if (!on && status == ERROR_FILE_NOT_FOUND) {
        status = ERROR_SUCCESS;  // no Run key: nothing starts with Windows
    }
    if (status == ERROR_SUCCESS)
        return true;
    ShowMessageDlg(on ? L"MSGBOX_AutoRunFailed" : L"MSGBOX_AutoRunNotRemoved", {}, 0, skmtError, {skmbOK}, 0);
    return false;
}

bool TfrmEngineWnd::AutoRunSet() const
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    TOwnedKey owned(key);
    return ::RegQueryValueExW(key, kRunValueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool TfrmEngineWnd::StartUploader(const String& file)
{
    if (!file.empty() &&
        ShowMessageDlg(L"MSGBOX_UploadtoYouTube", {}, 31, skmtConfirmation, {skmbYes, skmbNo}, 0) != mrYes)
        return false;
    const String commandLine = recorder::UploaderCommandLine(ProgramFolder(), file, WornSkinFile(), m_currentLanguage);
    if (!RunProgram(String(), commandLine, false, 0)) {
        ShowMessageDlg(L"strStartUploaderFailed", {}, 0, skmtError, {skmbOK}, 0);
        return false;
    }
    return true;
}
