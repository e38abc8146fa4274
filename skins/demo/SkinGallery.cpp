// The skin gallery as a program: a skinned form for each packed skin, side by side, and one form
// without a skin, to look at the skins by hand (move, size, hover the caption buttons).
//   SkinGallery.exe [SKIN.skn ...]
// Without arguments it shows the skins beside the program (skins\*.skn) and the recorder's built-in
// skin where the build leaves it (..\skins\*.skn).
#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <vector>

namespace {

std::vector<String> SkinsGiven()
{
    std::vector<String> skins;
    int count = 0;
    if (LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            skins.emplace_back(args[i]);
        ::LocalFree(args);
    }
    return skins;
}

std::vector<String> SkinsBesideProgram()
{
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::filesystem::path folder = std::filesystem::path(exe).parent_path();
    std::vector<String> skins;
    for (const auto& place : {folder / "skins", folder.parent_path() / "skins"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(place, error))
            if (entry.path().extension() == L".skn")
                skins.push_back(entry.path().wstring());
    }
    return skins;
}

// One form: its own skin container and skinned form, both owned by it.
void ShowSkinnedForm(const String& skinFile, int x, int y)
{
    TForm* form = Application->CreateForm<TForm>();
    form->SetBounds(x, y, 360, 260);
    form->HandleNeeded();
    auto* data = new TskSkinData(form);
    auto* skinForm = new TskSkinForm(form);
    skinForm->SetSkinData(data);
    if (skinFile.empty()) {
        form->SetCaption(L"No skin");
    } else {
        form->SetCaption(std::filesystem::path(skinFile).stem().wstring());
        try {
            data->LoadFromCompressedFile(skinFile);
        } catch (const Exception& error) {
            form->SetCaption(skinFile + L": " + error.Message());
        }
    }
    form->Show();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    Application->Initialize();
    std::vector<String> skins = SkinsGiven();
    if (skins.empty())
        skins = SkinsBesideProgram();
    skins.push_back(String());  // and the plain frame
    int place = 0;
    for (const String& skin : skins) {
        ShowSkinnedForm(skin, 20 + (place % 3) * 380, 20 + (place / 3) * 290);
        ++place;
    }
    Application->Run();
    return 0;
}
