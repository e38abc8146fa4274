// The photo upload dialog against the loopback service's photo endpoint: pictures of other formats
// arrive as JPEG, a JPEG unchanged; the temporary file never stays; replies that are not the
// service's success give the error box with their reason.
#include "uploader/forms/CFY_PhotoUploader.h"

#include "uploader/core/CFYRec.h"

#include "skin/controls/SkinButton.h"

#include "testing/LoopbackHttp.h"
#include "testing/video/VideoService.h"

#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using testing_support::VideoServiceGet;
using testing_support::VideoServiceUrl;

namespace {

namespace fs = std::filesystem;

// A 2 x 2 uncompressed true-colour Targa picture.
std::string TargaBytes()
{
    std::string header(18, '\0');
    header[2] = 2;   // uncompressed true colour
    header[12] = 2;  // width
    header[14] = 2;  // height
    header[16] = 24;
    header[17] = 0x20;  // top-left origin
    return header + std::string("\x00\x00\xff\x00\xff\x00\xff\x00\x00\xff\xff\xff", 12);
}

class PhotoUploader : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(VideoServiceUrl(L"/").empty()) << "no loopback video service";
        VideoServiceGet(L"/_reset");
        m_job.UserName = L"Guest";
        m_job.Title = L"Caf\u00e9 & co";
        m_job.Tags = L"a b";
        m_job.Description = L"two\r\nlines";
        m_job.ShareURL = VideoServiceUrl(L"/photo");
        m_job.OpenMyVideos = true;
        m_folder = fs::temp_directory_path() / L"photo uploads";
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    struct TRun {
        bool Succeeded = false;
        std::vector<String> ErrorBoxes;
        std::vector<std::vector<String>> ErrorArguments;
        std::vector<String> BrowserPages;
        String TemporaryFile;
        String ResultUrl;
    };
    TRun Upload(const fs::path& picture, bool clickDone = false)
    {
        TRun run;
        m_job.FileName = picture.wstring();
        TCFY_PhotoUploader dialog(nullptr, m_job);
        dialog.StartTimer()->SetEnabled(false);
        dialog.Services().ShowError = [&run](const String& key, const std::vector<String>& arguments) {
            run.ErrorBoxes.push_back(key);
            run.ErrorArguments.push_back(arguments);
        };
        dialog.Services().OpenBrowser = [&run](const String& url) { run.BrowserPages.push_back(url); };
        run.Succeeded = dialog.DoUpload();
        run.TemporaryFile = dialog.TemporaryFile();
        run.ResultUrl = dialog.ResultUrl();
        if (clickDone)
            dialog.DoneButton()->ButtonClick();
        return run;
    }
    static std::string Fact(const std::wstring& key) { return VideoServiceGet(L"/_fact?route=photo&key=" + key); }

    TYTRec m_job;
    fs::path m_folder;
};

}  // namespace

TEST_F(PhotoUploader, PicturesArriveAsJpegAndTheTemporaryFileIsGone)
{
    const char* clipferryDir = std::getenv("CV_CLIPFERRY_DIR");
    ASSERT_NE(nullptr, clipferryDir);
    fs::copy_file(fs::path(clipferryDir) / "res" / "images" / "update.png", m_folder / L"logo.png");
    std::ofstream(m_folder / L"picture.tga", std::ios::binary) << TargaBytes();
    const std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + "not decoded, sent as it is";
    std::ofstream(m_folder / L"holiday.JPG", std::ios::binary) << jpeg;

    for (const wchar_t* name : {L"logo.png", L"picture.tga", L"holiday.JPG"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        const TRun run = Upload(m_folder / name);
        ASSERT_TRUE(run.Succeeded);
        EXPECT_TRUE(run.ErrorBoxes.empty());
        EXPECT_EQ("true", Fact(L"files.uploaded.jpeg"));
        const std::string sentName = Fact(L"files.uploaded.filename");
        if (std::wstring(name) == L"holiday.JPG") {
            EXPECT_TRUE(run.TemporaryFile.empty());
            EXPECT_EQ("holiday.JPG", sentName);
            EXPECT_EQ(testing_support::Sha256Hex(jpeg), Fact(L"files.uploaded.sha256"));
        } else {
            ASSERT_FALSE(run.TemporaryFile.empty());
            EXPECT_FALSE(fs::exists(fs::path(run.TemporaryFile)));
            // Only the base name goes out, never the sender's folders.
            EXPECT_EQ(0u, sentName.rfind("tmp", 0)) << sentName;
            EXPECT_EQ(std::string::npos, sentName.find('\\')) << sentName;
        }
        EXPECT_EQ("Guest", Fact(L"fields.USER"));
        EXPECT_EQ("Caf\xc3\xa9 & co", Fact(L"fields.NAME"));
        EXPECT_EQ("a b", Fact(L"fields.TAGS"));
        EXPECT_EQ(0u, run.ResultUrl.rfind(VideoServiceUrl(L"/photo/"), 0));
    }
}

TEST_F(PhotoUploader, DoneOpensTheResultPage)
{
    std::ofstream(m_folder / L"a.jpg", std::ios::binary) << std::string("\xff\xd8\xff\xe0", 4);
    const TRun run = Upload(m_folder / L"a.jpg", true);
    ASSERT_TRUE(run.Succeeded);
    EXPECT_EQ(std::vector<String>{run.ResultUrl}, run.BrowserPages);
}

TEST_F(PhotoUploader, AnythingButTheServicesSuccessGivesTheErrorBox)
{
    std::ofstream(m_folder / L"picture.tga", std::ios::binary) << TargaBytes();
    std::ofstream(m_folder / L"broken.png", std::ios::binary) << "not a picture";
    // A picture that claims 65535 by 65535 pixels of 32 bits: its reading fails, never the program.
    std::string huge = TargaBytes();
    huge[12] = huge[13] = huge[14] = huge[15] = '\xff';
    huge[16] = 32;
    std::ofstream(m_folder / L"huge.tga", std::ios::binary) << huge;
    struct Case {
        const wchar_t* mode;
        const wchar_t* picture;
        bool emptyAddress;
        const wchar_t* box;
        std::vector<String> arguments;  // when the box names them
    } cases[] = {
        {L"photo=wrongmagic", L"picture.tga", false, L"CFY_PhotoErrorRefused", {}},
        {L"photo=badurl", L"picture.tga", false, L"CFY_PhotoErrorRefused", {}},
        {L"photo=status500&photo.message=Album+full", L"picture.tga", false, L"CFY_PhotoErrorStatus",
         {L"500", L"Album full"}},
        {L"photo=status401", L"picture.tga", false, L"CFY_PhotoErrorStatus", {L"401", L"Status401"}},
        {L"photo=reset", L"picture.tga", false, L"CFY_PhotoErrorNoReply", {}},
        {L"photo=empty", L"picture.tga", false, L"CFY_PhotoErrorRefused", {}},
        {L"", L"picture.tga", true, L"CFY_PhotoErrorNetwork", {}},
        {L"", L"broken.png", false, L"CFY_ErrorFileRead", {}},
        {L"", L"huge.tga", false, L"CFY_ErrorFileRead", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mode) + L" " + c.picture));
        VideoServiceGet(L"/_reset");
        if (*c.mode)
            VideoServiceGet(L"/_mode?" + std::wstring(c.mode));
        m_job.ShareURL = c.emptyAddress ? String() : VideoServiceUrl(L"/photo");
        const TRun run = Upload(m_folder / c.picture, true);
        EXPECT_FALSE(run.Succeeded);
        EXPECT_EQ(std::vector<String>{c.box}, run.ErrorBoxes);
        if (!c.arguments.empty() && !run.ErrorArguments.empty())
            EXPECT_EQ(c.arguments, run.ErrorArguments[0]);
        EXPECT_TRUE(run.BrowserPages.empty());
        if (!run.TemporaryFile.empty()) {
            EXPECT_FALSE(fs::exists(fs::path(run.TemporaryFile)));
        }
    }
}
