#include "uploader/upload/VideoRequest.h"

#include "rtl/FileNames.h"
#include "rtl/StringRoutines.h"
#include "uploader/core/CFYRec.h"
#include "uploader/core/HttpText.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr char kDeveloperKey[] =
    "JX87orIc5Gv0Jd6Rv1Vv8Iq6Rz2Ah5Gm5Uz4Tl3O-Uq8Fi9Wk3By7Jn4Qd7Ao0Ai1Ua2Tt5Ec0Nq3Rf7Nl6Uf5Pq5Zm-Mx2Wi6";

String FileTitle(const String& path)
{
    const String name = ExtractFileName(path);
    const std::size_t dot = name.rfind(L'.');
    return dot == String::npos ? name : name.substr(0, dot);
}

// Text content of an XML element: markup characters escaped, and the characters XML 1.0 cannot hold
// at all (control characters other than tab and the line ends) left out.
std::string XmlText(const String& value)
{
    std::string text;
    for (const char ch : StringToUtf8(value)) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '"': text += "&quot;"; break;
        default:
            if (c >= 0x20 || c == '\t' || c == '\r' || c == '\n')
                text += ch;
        }
    }
    return text;
}


String Replaced(String text, const String& placeholder, const String& value)
{
    for (std::size_t at = text.find(placeholder); at != String::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

String Encoded(const String& value)
{
    const std::string bytes = UrlEncodeFormValue(value);
    return String(bytes.begin(), bytes.end());  // the encoding is ASCII
}

}  // namespace

TVideoEntry MakeVideoEntry(const TYTRec& job)
{
    TVideoEntry entry;
    entry.Title = job.Title.empty() ? FileTitle(job.FileName) : job.Title;
    entry.Description = job.Description.empty() ? entry.Title : job.Description;
    entry.Keywords = job.Tags.empty() ? String(L"webcam") : job.Tags;
    std::replace(entry.Keywords.begin(), entry.Keywords.end(), L' ', L',');
    entry.Category = job.CategoryCode;
    entry.Private = job.IsPrivate;
    return entry;
}

std::string SignInForm(const String& userName, const String& password)
{
    return "Email=" + UrlEncodeFormValue(userName) + "&Passwd=" + UrlEncodeFormValue(password) +
           "&service=youtube&source=upload";
}

String SignInToken(std::string_view reply)
{
    std::string token;
    return ReplyValue(reply, "Auth", token) ? Utf8ToString(token) : String();
}

std::string AtomEntryXml(const TVideoEntry& entry)
{
    std::string xml;
    const auto line = [&xml](const std::string& text) { xml += text + "\r\n"; };
    line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line("<entry xmlns=\"http://www.w3.org/2005/Atom\"");
    line("  xmlns:media=\"http://search.yahoo.com/mrss/\"");
    line("  xmlns:yt=\"http://gdata.youtube.com/schemas/2007\">");
    line("    <media:group>");
    line("      <media:title type=\"plain\">" + XmlText(entry.Title) + "</media:title>");
    line("      <media:description type=\"plain\">");
    line(XmlText(entry.Description));
    line("      </media:description>");
    line("      <media:category scheme=\"http://gdata.youtube.com/schemas/2007/categories.cat\">" +
         XmlText(entry.Category) + "</media:category>");
    line("      <media:keywords>" + XmlText(entry.Keywords) + "</media:keywords>");
    if (entry.Private)
        line("      <yt:private/>");
    line("    </media:group>");
    line("</entry>");
    return xml;
}

std::string VideoBodyHead(const TVideoEntry& entry)
{
    const std::string delimiter = std::string("--") + kRelatedBoundary;
    return delimiter + "\r\nContent-Type: application/atom+xml\r\n\r\n" + AtomEntryXml(entry) + delimiter +
           "\r\nContent-Type: video/mpeg\r\n\r\n";
}

std::string VideoBodyTail()
{
    return std::string("\r\n--") + kRelatedBoundary + "--\r\n";
}

TPostBody VideoUploadBody(const TVideoEntry& entry, const String& fileName, std::uint64_t fileSize)
{
    TPostBody body;
    body.AppendBytes(VideoBodyHead(entry));
    body.AppendFile(fileName, fileSize);
    body.AppendBytes(VideoBodyTail());
    return body;
}

std::vector<String> VideoUploadHeaders(const String& token, const String& fileName)
{
    const std::string boundary = kRelatedBoundary;
    const std::string key = kDeveloperKey;
    return {
        L"User-Agent: BMR Uploader 1.0",
        L"GData-Version: 2",
        L"authorization: GoogleLogin auth=" + token,
        L"X-GData-Key: key=" + String(key.begin(), key.end()),
        L"Slug: " + SlugText(ExtractFileName(fileName)),
        L"Content-Type: multipart/related; boundary=\"" + String(boundary.begin(), boundary.end()) + L"\"",
        L"Connection: close",
    };
}

String SlugText(const String& name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    String text;
    for (const char ch : StringToUtf8(name)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c <= 0x7E && c != '%') {
            text += static_cast<wchar_t>(c);
        } else {
            text += L'%';
            text += static_cast<wchar_t>(kHex[c >> 4]);
            text += static_cast<wchar_t>(kHex[c & 15]);
        }
    }
    return text;
}

String VideoIdInReply(std::string_view reply, const String& watchAddress)
{
    const std::size_t watch = watchAddress.rfind(L"/watch");
    const std::string prefix =
        StringToUtf8(watch == String::npos ? watchAddress : watchAddress.substr(0, watch + 6)) + "?v=";
    const std::size_t at = reply.find(prefix);
    if (at == std::string_view::npos)
        return String();
    const std::string_view rest = reply.substr(at + prefix.size());
    const std::size_t end = rest.find('&');
    if (end == std::string_view::npos)
        return String();
    const String id = Utf8ToString(rest.substr(0, end));
    return IsVideoId(id) ? id : String();
}

String ServiceMessage(std::string_view reason, std::string_view contentType, std::string_view body)
{
    constexpr std::size_t kMaxMessage = 200;
    std::string message;
    std::string value;
    const std::size_t reasonOpen = body.find("<internalReason>");
    if (ReplyValue(body, "Error", value)) {
        message = value;
    } else if (reasonOpen != std::string_view::npos) {
        const std::string_view rest = body.substr(reasonOpen + 16);
        message = std::string(rest.substr(0, rest.find('<')));
    } else if (contentType.substr(0, 10) == "text/plain") {
        std::string_view text = body;
        while (!text.empty() && (text.front() == '\r' || text.front() == '\n' || text.front() == ' '))
            text.remove_prefix(1);
        message = std::string(text.substr(0, text.find_first_of("\r\n")));
    }
    if (TrimmedHttpText(message).empty())
        message = std::string(reason);
    String text = Utf8ToString(TrimmedHttpText(message));
    for (wchar_t& c : text)
        if (c < L' ' || c == 0x7F)
            c = L' ';
    if (text.size() > kMaxMessage)
        text = text.substr(0, kMaxMessage - 3) + L"...";
    return text;
}

bool IsVideoId(const String& id)
{
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](wchar_t c) {
               return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
                      c == L'-';
           });
}

String FillShareAddress(const TYTRec& job, const String& videoId)
{
    String address = job.ShareURL;
    address = Replaced(address, L"{VIDEOID}", Encoded(videoId));
    address = Replaced(address, L"{NAME}", Encoded(job.Title));
    address = Replaced(address, L"{TAGS}", Encoded(job.Tags));
    address = Replaced(address, L"{DESC}", Encoded(job.Description));
    return Replaced(address, L"{CATID}", L"1");
}

bool ReplyValue(std::string_view reply, std::string_view name, std::string& value)
{
    while (!reply.empty()) {
        const std::size_t end = reply.find_first_of("\r\n");
        const std::string_view line = reply.substr(0, end);
        reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && SameHttpWord(TrimmedHttpText(line.substr(0, equals)), name)) {
            value = std::string(TrimmedHttpText(line.substr(equals + 1)));
            return true;
        }
    }
    return false;
}

TPhotoReply ParsePhotoReply(std::string_view reply)
{
    TPhotoReply result;
    std::string magic;
    std::string url;
    if (!ReplyValue(reply, "magic", magic) || !SameHttpWord(magic, "sharephoto") || !ReplyValue(reply, "url", url))
        return result;
    result.ResultUrl = Utf8ToString(url);
    result.Accepted = IsWebAddress(result.ResultUrl);
    if (!result.Accepted)
        result.ResultUrl.clear();
    return result;
}
