// The video upload's requests and reply checks, byte for byte where the service reads bytes.
#include "uploader/upload/VideoRequest.h"

#include "uploader/upload/ServiceAddresses.h"

#include "uploader/core/CFYRec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

TYTRec Job()
{
    TYTRec job;
    job.FileName = L"C:\\videos\\chat.2024.avi";
    job.CategoryCode = L"People";
    return job;
}

std::string Crlf(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

TEST(VideoRequest, EmptyFieldsGetTheirDefaultsAndBlanksInTagsBecomeCommas)
{
    TYTRec job = Job();
    TVideoEntry entry = MakeVideoEntry(job);
    EXPECT_EQ(L"chat.2024", entry.Title);
    EXPECT_EQ(L"chat.2024", entry.Description);
    EXPECT_EQ(L"webcam", entry.Keywords);
    job.Title = L"T";
    job.Description = L"D";
    job.Tags = L"one two three";
    job.IsPrivate = true;
    entry = MakeVideoEntry(job);
    EXPECT_EQ(L"T", entry.Title);
    EXPECT_EQ(L"D", entry.Description);
    EXPECT_EQ(L"one,two,three", entry.Keywords);
    EXPECT_TRUE(entry.Private);
}

TEST(VideoRequest, TheEntryIsWellFormedUtf8AndMarksAPrivateVideo)
{
    TVideoEntry entry{L"Tom & <Jerry> \u00e9\u0001", L"line \"one\"\r\nline two", L"a,b", L"Music", true};
    EXPECT_EQ(Crlf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<entry xmlns=\"http://www.w3.org/2005/Atom\"\n"
                   "  xmlns:media=\"http://search.yahoo.com/mrss/\"\n"
                   "  xmlns:yt=\"http://gdata.youtube.com/schemas/2007\">\n"
                   "    <media:group>\n"
                   "      <media:title type=\"plain\">Tom &amp; &lt;Jerry&gt; \xc3\xa9</media:title>\n"
                   "      <media:description type=\"plain\">\n") +
                  "line &quot;one&quot;\r\nline two\r\n" +
                  Crlf("      </media:description>\n"
                       "      <media:category scheme=\"http://gdata.youtube.com/schemas/2007/categories.cat\">Music"
                       "</media:category>\n"
                       "      <media:keywords>a,b</media:keywords>\n"
                       "      <yt:private/>\n"
                       "    </media:group>\n"
                       "</entry>\n"),
              AtomEntryXml(entry));
    entry.Private = false;
    EXPECT_EQ(std::string::npos, AtomEntryXml(entry).find("private"));
}

TEST(VideoRequest, TheBodyHoldsTheEntryTheFileAndTheClosingDelimiter)
{
    const auto path = std::filesystem::temp_directory_path() / "video_request_body.bin";
    const std::string data("\x00\x01--=_221f3c20a22369f8b9c2d304dea57362\r\n\xff", 42);
    std::ofstream(path, std::ios::binary) << data;
    const TVideoEntry entry{L"T", L"D", L"k", L"People", false};
    const TPostBody body = VideoUploadBody(entry, path.wstring(), data.size());
    const std::string delimiter = "--=_221f3c20a22369f8b9c2d304dea57362";
    const std::string expected = delimiter + "\r\nContent-Type: application/atom+xml\r\n\r\n" + AtomEntryXml(entry) +
                                 delimiter + "\r\nContent-Type: video/mpeg\r\n\r\n" + data + "\r\n" + delimiter + "--\r\n";
    EXPECT_EQ(expected, body.Bytes());
    EXPECT_EQ(expected.size(), body.Size());
    std::filesystem::remove(path);
}

TEST(VideoRequest, HeaderLinesInOrderWithoutALengthOfTheirOwn)
{
    const auto lines = VideoUploadHeaders(L"TOKEN", L"C:\\videos\\clip one.avi");
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ(L"User-Agent: BMR Uploader 1.0", lines[0]);
    EXPECT_EQ(L"GData-Version: 2", lines[1]);
    EXPECT_EQ(L"authorization: GoogleLogin auth=TOKEN", lines[2]);
    EXPECT_EQ(0u, lines[3].rfind(L"X-GData-Key: key=JX87", 0));
    EXPECT_EQ(17u + 98u, lines[3].size());
    EXPECT_EQ(L"Slug: clip one.avi", lines[4]);
    EXPECT_EQ(L"Content-Type: multipart/related; boundary=\"=_221f3c20a22369f8b9c2d304dea57362\"", lines[5]);
    EXPECT_EQ(L"Connection: close", lines[6]);
}

TEST(VideoRequest, SignInFormAndToken)
{
    EXPECT_EQ("Email=me@x.com&Passwd=p%C3%A4ss+w%26%3D&service=youtube&source=upload",
              SignInForm(L"me@x.com", L"p\u00e4ss w&="));
    EXPECT_EQ(L"abc", SignInToken("SID=1\nLSID=2\nAuth=abc\n"));
    EXPECT_EQ(L"abc", SignInToken("SID=1\r\nauth=abc\r\n"));
    EXPECT_EQ(L"", SignInToken("Error=BadAuthentication\n"));
    EXPECT_EQ(L"", SignInToken(""));
}

TEST(VideoRequest, VideoIdsAreShortPlainWords)
{
    struct Case {
        const wchar_t* id;
        bool valid;
    } cases[] = {{L"aZ09_-", true}, {L"", false}, {L"a b", false}, {L"a\"b", false}, {L"a%22", false},
                 {L"\u00e9", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, IsVideoId(c.id)) << testing::PrintToString(std::wstring(c.id));
    EXPECT_TRUE(IsVideoId(String(64, L'a')));
    EXPECT_FALSE(IsVideoId(String(65, L'a')));
}

TEST(VideoRequest, ShareAddressPlaceholdersAreFilledEncoded)
{
    TYTRec job = Job();
    job.ShareURL = L"http://h/share?v={VIDEOID}&n={NAME}&t={TAGS}&d={DESC}&c={CATID}&x={videoid}";
    job.Title = L"A & B";
    job.Tags = L"x y";
    job.Description = L"\u00e9";
    EXPECT_EQ(L"http://h/share?v=id_1&n=A+%26+B&t=x+y&d=%C3%A9&c=1&x={videoid}", FillShareAddress(job, L"id_1"));
}

TEST(VideoRequest, PhotoRepliesNeedTheMagicWordAndAWebAddress)
{
    struct Case {
        const char* reply;
        bool accepted;
        const wchar_t* url;
    } cases[] = {
        {"magic=sharephoto\r\nurl=http://h/p/1\r\n", true, L"http://h/p/1"},
        {"url=https://h/p/1\nMAGIC=ShareePhoto\n", false, L""},
        {"Magic=SHAREPHOTO\nurl=https://h/p/1", true, L"https://h/p/1"},
        {"magic=nothing\r\nurl=http://h/p/1\r\n", false, L""},
        {"magic=sharephoto\r\nurl=javascript:alert(1)\r\n", false, L""},
        {"magic=sharephoto\r\nurl=http://h/a b\r\n", false, L""},
        {"magic=sharephoto\r\n", false, L""},
        {"", false, L""},
    };
    for (const auto& c : cases) {
        const TPhotoReply reply = ParsePhotoReply(c.reply);
        EXPECT_EQ(c.accepted, reply.Accepted) << c.reply;
        EXPECT_EQ(c.url, reply.ResultUrl) << c.reply;
    }
}

TEST(VideoRequest, SlugIsPercentEncodedUtf8)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* slug;
    } cases[] = {
        {L"clip one.avi", L"clip one.avi"},
        {L"été 100%.avi", L"%C3%A9t%C3%A9 100%25.avi"},
        {L"a\r\nX-Evil: 1.avi", L"a%0D%0AX-Evil: 1.avi"},
        {L"\x7F~", L"%7F~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.slug, SlugText(c.name)) << testing::PrintToString(std::wstring(c.name));
    EXPECT_EQ(L"Slug: %C3%A9.avi", VideoUploadHeaders(L"T", L"C:\\v\\\u00e9.avi")[4]);
}

TEST(VideoRequest, TheVideoIdFollowsTheWatchAddressTakenAsText)
{
    struct Case {
        const wchar_t* watch;
        const char* reply;
        const wchar_t* id;
    } cases[] = {
        {L"http://127.0.0.1:8/watch", "<link href='http://127.0.0.1:8/watch?v=abc_1&feature=upload'/>", L"abc_1"},
        // "?" and "+" in the address are its own characters, not a pattern's.
        {L"http://h/v+1/watch", "href='http://h/v+1/watch?v=Q9&x'", L"Q9"},
        {L"http://h/?a/watch", "href='http://h/?a/watch?v=Q9&x'", L"Q9"},
        // A "." matches only a ".".
        {L"http://a.b/watch", "href='http://aXb/watch?v=Q9&x'", L""},
        {L"http://h/watch", "href='http://h/watch?v=a%22b c&x'", L""},
        {L"http://h/watch", "href='http://h/watch?v=abc'", L""},
        {L"http://h/watch", "", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id, VideoIdInReply(c.reply, c.watch)) << c.reply;
}

TEST(VideoRequest, ServiceMessageTakesTheServicesOwnWord)
{
    struct Case {
        const char* reason;
        const char* contentType;
        const char* body;
        const wchar_t* message;
    } cases[] = {
        {"Forbidden", "text/plain", "Error=BadAuthentication\n", L"BadAuthentication"},
        {"Internal Server Error", "application/vnd.google.gdata.error+xml",
         "<errors><error><internalReason>Quota exceeded</internalReason></error></errors>", L"Quota exceeded"},
        {"Bad Request", "text/plain; charset=utf-8", "\r\nThe entry is not valid\r\nsecond", L"The entry is not valid"},
        {"Service Unavailable", "text/html", "<html>down</html>", L"Service Unavailable"},
        {"Teapot", "text/plain", "tab\there", L"tab here"},
        {"", "text/plain", "", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, ServiceMessage(c.reason, c.contentType, c.body)) << c.body;
    const String longMessage = ServiceMessage("", "text/plain", std::string(500, 'x'));
    EXPECT_EQ(200u, longMessage.size());
    EXPECT_EQ(L"...", longMessage.substr(197));
}

TEST(VideoRequest, ServiceAddressesComeFromSettingsElseHttpsDefaults)
{
    TVideoServiceAddresses addresses = VideoServiceAddresses([](const String&) { return String(L"  "); });
    EXPECT_EQ(0u, addresses.SignIn.rfind(L"https://", 0));
    EXPECT_EQ(0u, addresses.Upload.rfind(L"https://", 0));
    EXPECT_NE(String::npos, addresses.Upload.find(L".example.com/feeds/api/users/default/uploads"));
    EXPECT_EQ(L"/watch", addresses.Watch.substr(addresses.Watch.size() - 6));
    addresses = VideoServiceAddresses([](const String& name) {
        return name == L"Video.WatchUrl" ? String(L"http://127.0.0.1:8/watch") : String();
    });
    EXPECT_EQ(L"http://127.0.0.1:8/watch?v=abc", addresses.WatchPage(L"abc"));
}
