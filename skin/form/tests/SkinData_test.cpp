// The skin container on real forms: the skins we ship load through it, every load tells the forms
// in the order they rely on, and no broken skin file leaves them without a skin to paint with.
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Conversions.h"
#include "rtl/MemoryStream.h"
#include "skin/files/CompressedSkinList.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/files/PackedSkinFile.h"
#include "skin/files/ResourceStrData.h"
#include "skin/files/StoredSkinImage.h"
#include "skin/files/ZlibStreams.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct TSkinMessage {
    HWND Window;
    UINT Msg;
    bool FromLiveContainer;
    bool Changing;
    bool Empty;
};

// A form that writes down every skin message it hears, with the container's state at that moment.
class TListeningForm : public TForm {
public:
    TListeningForm(TComponent* owner, std::vector<TSkinMessage>& log) : TForm(owner), m_log(log) { HandleNeeded(); }

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg >= WM_SKINDATA_CHANGING && message.Msg <= WM_SKINDATA_LAYERBORDERS_CHANGED) {
            TskSkinData* data = TskSkinData::FromMessage(message.WParam);
            m_log.push_back({Handle(), message.Msg, data != nullptr, data && data->SkinChanging(),
                             data && data->Empty()});
        }
        TForm::WndProc(message);
    }

private:
    std::vector<TSkinMessage>& m_log;
};

std::vector<UINT> Messages(const std::vector<TSkinMessage>& log)
{
    std::vector<UINT> messages;
    for (const TSkinMessage& m : log)
        messages.push_back(m.Msg);
    return messages;
}

TEST(SkinData, LoadsEachSkinWeShip)
{
    const struct {
        const wchar_t* name;
        bool mask;
    } skins[] = {{L"Office2007", false}, {L"Default", false}, {L"Ember", true}};
    TskSkinData data(nullptr);
    EXPECT_TRUE(data.Empty());
    for (const auto& skin : skins) {
        SCOPED_TRACE(StringToUtf8(skin.name));
        data.LoadFromCompressedFile(BuiltSkin(skin.name));
        EXPECT_FALSE(data.Empty());
        EXPECT_FALSE(data.SkinChanging());
        EXPECT_EQ(data.Content().Version.skinname, skin.name);
        EXPECT_EQ(static_cast<size_t>(data.ActivePictureCount()), data.Content().ActivePictureNames.size());
        EXPECT_GE(data.ActivePictureCount(), 8);
        for (int i = 0; i < data.ActivePictureCount(); ++i)
            EXPECT_FALSE(data.ActivePicture(i)->Empty()) << i;
        EXPECT_EQ(data.ActivePicture(data.ActivePictureCount()), nullptr);
        EXPECT_EQ(data.ActivePicture(-1), nullptr);
        EXPECT_EQ(data.Picture()->Width(), 320);
        EXPECT_EQ(data.InactivePicture()->Height(), data.Picture()->Height());
        EXPECT_EQ(!data.Mask()->Empty(), skin.mask);
        EXPECT_TRUE(data.RollUpPicture()->Empty());
        EXPECT_GE(data.GetObjectIndex(L"close"), 0);
        EXPECT_GE(data.GetControlIndex(L"button"), 0);
    }
}

TEST(SkinData, TheProgramsCarryTheirBuiltInSkins)
{
    const struct {
        const wchar_t* program;
        const wchar_t* resource;
        const wchar_t* skin;
    } programs[] = {{L"Chatvault.exe", L"SKIN_OFFICE2007", L"Office2007"}, {L"Clipferry.exe", L"SKIN_DEFAULT", L"Default"}};
    for (const auto& p : programs) {
        SCOPED_TRACE(StringToUtf8(p.program));
        const std::filesystem::path program = std::filesystem::path(BuiltSkin(L"Default")).parent_path().parent_path() / p.program;
        const HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        const HRSRC found = ::FindResourceW(module, p.resource, MAKEINTRESOURCEW(10));  // RT_RCDATA
        ASSERT_NE(found, nullptr);
        const void* bytes = ::LockResource(::LoadResource(module, found));
        TMemoryStream packed;
        packed.WriteBuffer(bytes, ::SizeofResource(module, found));
        ::FreeLibrary(module);

        TskCompressedStoredSkin stored(nullptr);
        stored.LoadFromCompressedStream(packed);
        TskSkinData data(nullptr);
        data.SetCompressedStoredSkin(&stored);
        EXPECT_EQ(data.Content().Version.skinname, p.skin);
        TskSkinData built(nullptr);
        built.LoadFromCompressedFile(BuiltSkin(p.skin));
        EXPECT_EQ(data.ActivePictureCount(), built.ActivePictureCount()) << "the skin the build made";
    }
}

TEST(SkinData, TheProgramsCarryTheDragCopyCursor)
{
    for (const wchar_t* name : {L"Chatvault.exe", L"Clipferry.exe"}) {
        SCOPED_TRACE(StringToUtf8(name));
        const std::filesystem::path program = std::filesystem::path(BuiltSkin(L"Default")).parent_path().parent_path() / name;
        const HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        EXPECT_NE(::FindResourceW(module, L"SP_CAT_DRAG_COPY", MAKEINTRESOURCEW(12)), nullptr);  // RT_GROUP_CURSOR
        ::FreeLibrary(module);
    }
}

TEST(SkinData, ALoadTellsTheFormsInOrderWithTheFlagsBetween)
{
    std::vector<TSkinMessage> log;
    TListeningForm hidden(nullptr, log);  // never shown: it hears the skin messages all the same
    TskSkinData data(nullptr);
    data.LoadFromCompressedFile(BuiltSkin(L"Default"));
    ASSERT_EQ(Messages(log), (std::vector<UINT>{WM_SKINDATA_CHANGING, WM_SKINDATA_LOADED, WM_SKINDATA_CHANGED}));
    EXPECT_TRUE(log[0].FromLiveContainer);
    EXPECT_TRUE(log[0].Changing);
    EXPECT_TRUE(log[0].Empty);
    EXPECT_TRUE(log[1].Changing);
    EXPECT_FALSE(log[1].Empty);
    EXPECT_FALSE(log[2].Changing);
    EXPECT_FALSE(log[2].Empty);
}

TEST(SkinData, NoBrokenSkinFileLeavesTheFormsWithoutASkin)
{
    std::ifstream list{std::filesystem::path(SkinFixture(L"hostile.txt"))};
    ASSERT_TRUE(list) << "the hostile fixtures' list";
    std::vector<TSkinMessage> log;
    TListeningForm form(nullptr, log);
    TskSkinData data(nullptr);

    // Our own skin cut short, too.
    const auto whole = ReadFileBytes(BuiltSkin(L"Default"));
    const auto cutPath = std::filesystem::temp_directory_path() / "skindata_cut.skn";
    std::ofstream(cutPath, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), whole.size() / 2);

    std::vector<std::pair<String, std::string>> cases;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string name, outcome;
        fields >> name >> outcome;
        if (name.empty())
            continue;
        cases.emplace_back((std::filesystem::path(SkinFixture(L"hostile")) / (name + ".skn")).wstring(), outcome);
    }
    cases.emplace_back(cutPath.wstring(), "error");

    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(StringToUtf8(path));
        data.LoadFromCompressedFile(BuiltSkin(L"Default"));
        log.clear();
        bool raised = false;
        try {
            data.LoadFromCompressedFile(path);
        } catch (const Exception& e) {
            raised = true;
            EXPECT_FALSE(e.Message().empty());
        }
        EXPECT_EQ(raised, outcome == "error");
        EXPECT_FALSE(data.SkinChanging());
        EXPECT_FALSE(data.Empty());
        // A skin that loads replaces Default (ini_binary's has no name); any other keeps it.
        EXPECT_EQ(data.Content().Version.skinname == L"Default", outcome != "ok");
        if (!log.empty()) {
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(log[1].Msg, WM_SKINDATA_LOADED);
            EXPECT_EQ(log[2].Msg, WM_SKINDATA_CHANGED);
            EXPECT_FALSE(log[2].Changing);
            EXPECT_FALSE(log[2].Empty);
        }
    }
    std::filesystem::remove(cutPath);
}

TEST(SkinData, ASkinWithAPictureTheBitmapReaderRefusesKeepsThePreviousSkin)
{
    // Default with its first active picture given an unsupported bit count: the image itself is
    // whole, only the bitmap reader can tell. The pictures are made when first drawn, but this one
    // must be refused at the load, while the previous skin can still stay.
    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromCompressedFile(BuiltSkin(L"Default"));
    auto image = InflateStoredSkinImage(stored.CompressedStream());
    ASSERT_TRUE(image);
    ASSERT_FALSE(image->ActivePictures.empty());
    std::vector<std::uint8_t> refused(image->ActivePictures[0].begin(), image->ActivePictures[0].end());
    refused[28] = 7;  // biBitCount
    image->ActivePictures[0] = refused;
    const std::vector<std::uint8_t> bytes = BuildStoredSkinImage(*image);
    TMemoryStream plain, compressed;
    plain.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    CompressStream(plain, compressed);
    const auto path = std::filesystem::temp_directory_path() / "skindata_refused_picture.skn";
    WritePackedSkinFile(path.wstring(), compressed);

    std::vector<TSkinMessage> log;
    TListeningForm form(nullptr, log);
    TskSkinData data(nullptr);
    data.LoadFromCompressedFile(BuiltSkin(L"Ember"));
    log.clear();
    EXPECT_THROW(data.LoadFromCompressedFile(path.wstring()), EInvalidGraphic);
    std::filesystem::remove(path);
    EXPECT_EQ(data.Content().Version.skinname, L"Ember");
    EXPECT_FALSE(data.Empty());
    EXPECT_FALSE(data.SkinChanging());
    EXPECT_FALSE(data.ActivePicture(0)->Empty());
    EXPECT_EQ(Messages(log), (std::vector<UINT>{WM_SKINDATA_CHANGING, WM_SKINDATA_LOADED, WM_SKINDATA_CHANGED}));
}

TEST(SkinData, AMissingFileRaisesAndTellsNobody)
{
    std::vector<TSkinMessage> log;
    TListeningForm form(nullptr, log);
    TskSkinData data(nullptr);
    EXPECT_THROW(data.LoadFromCompressedFile(BuiltSkin(L"NoSuchSkin")), Exception);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(data.Empty());
}

TEST(SkinData, TheOwnerFormHearsFirstWhenLayeredBordersAreOff)
{
    std::vector<TSkinMessage> log;
    TListeningForm first(nullptr, log);
    TListeningForm owner(nullptr, log);
    TListeningForm last(nullptr, log);
    auto* data = new TskSkinData(&owner);  // freed by its owner
    data->SetShowLayeredBorders(false);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Window, owner.Handle());
    EXPECT_EQ(Messages(log), (std::vector<UINT>(3, WM_SKINDATA_LAYERBORDERS_CHANGED)));
    log.clear();
    data->SetShowLayeredBorders(false);  // no change: no message
    data->SetResourceStrData(nullptr);   // cleared still tells the forms
    EXPECT_EQ(Messages(log), (std::vector<UINT>(3, WM_SKINDATA_STRINGS_CHANGED)));
}

TEST(SkinData, AMessageNamesItsContainerOnlyWhileItLives)
{
    auto data = std::make_unique<TskSkinData>(nullptr);
    const auto wparam = reinterpret_cast<WPARAM>(data.get());
    EXPECT_EQ(TskSkinData::FromMessage(wparam), data.get());
    EXPECT_EQ(TskSkinData::FromMessage(0), nullptr);
    EXPECT_EQ(TskSkinData::FromMessage(wparam + 8), nullptr);
    EXPECT_EQ(TskSkinData::FromMessage(static_cast<WPARAM>(-1)), nullptr);
    data.reset();
    EXPECT_EQ(TskSkinData::FromMessage(wparam), nullptr);
}

TEST(SkinData, SkinListIndexOutsideTheListIsIgnored)
{
    TskCompressedSkinList list(nullptr);
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"})
        list.Skins()->Add()->StoredSkin().LoadFromCompressedFile(BuiltSkin(name));
    TskSkinData data(nullptr);
    data.SetSkinList(&list);  // index 0
    EXPECT_EQ(data.Content().Version.skinname, L"Office2007");
    data.SetSkinIndex(2);
    EXPECT_EQ(data.Content().Version.skinname, L"Ember");
    data.SetSkinIndex(5);
    EXPECT_EQ(data.SkinIndex(), 2);
    EXPECT_EQ(data.Content().Version.skinname, L"Ember");
    data.SetSkinList(nullptr);
    data.SetSkinIndex(7);  // without a list the index is only stored
    EXPECT_EQ(data.SkinIndex(), 7);
}

TEST(SkinData, AFailedLoadLeavesTheSkinIndexOnTheSkinInUse)
{
    TskCompressedSkinList list(nullptr);
    list.Skins()->Add()->StoredSkin().LoadFromCompressedFile(BuiltSkin(L"Office2007"));
    const char garbage[] = "not a packed skin at all, only some bytes";
    list.Skins()->Add()->StoredSkin().CompressedStream().WriteBuffer(garbage, sizeof garbage);
    TskSkinData data(nullptr);
    data.SetSkinList(&list);
    ASSERT_EQ(data.SkinIndex(), 0);
    EXPECT_ANY_THROW(data.SetSkinIndex(1));
    EXPECT_EQ(data.SkinIndex(), 0);
    EXPECT_EQ(data.Content().Version.skinname, L"Office2007");
}

TEST(SkinData, StoredSkinLinksLoadAndAreClearedWhenTheStoredSkinGoes)
{
    TskSkinData data(nullptr);
    {
        TskCompressedStoredSkin empty(nullptr);
        data.SetCompressedStoredSkin(&empty);  // an empty stored skin loads nothing
        EXPECT_TRUE(data.Empty());
        TskCompressedStoredSkin stored(nullptr);
        stored.LoadFromCompressedFile(BuiltSkin(L"Ember"));
        data.SetCompressedStoredSkin(&stored);
        EXPECT_EQ(data.Content().Version.skinname, L"Ember");
    }
    EXPECT_EQ(data.CompressedStoredSkin(), nullptr);
    data.SetCompressedStoredSkin(nullptr);  // keeps the current skin
    EXPECT_EQ(data.Content().Version.skinname, L"Ember");
    EXPECT_FALSE(data.Empty());
}

}  // namespace
