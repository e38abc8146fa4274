#include "uploader/core/FilePostGen.h"

#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/StringRoutines.h"
#include "rtl/Strings.h"
#include "uploader/core/HttpText.h"

const char TFilePostGen::kBoundary[] = "---------------------------989989989";

namespace {

constexpr char kLineEnd[] = "\r\n";

std::string ContentTypeLine(const String& path)
{
    const String extension = UpperCase(ExtractFileExt(path));
    if (extension == L".JPG" || extension == L".JPEG")
        return "Content-Type: image/pjpeg\r\n";
    if (extension == L".PNG")
        return "Content-Type: image/x-png\r\n";
    if (extension == L".PDF")
        return "Content-Type: application/pdf\r\n";
    if (extension == L".HTML")
        return "Content-Type: text/html\r\n";
    return std::string();
}

std::string DispositionLine(const String& name)
{
    return "Content-Disposition: form-data; name=\"" + StringToUtf8(name) + "\"";
}

// The name after the last folder delimiter of either kind (a test folder may use "/").
String BaseName(const String& path)
{
    const std::size_t slash = path.find_last_of(L"\\/:");
    return slash == String::npos ? path : path.substr(slash + 1);
}

// Opens the file to learn that it can be read, and its size; its bytes are read later.
std::uint64_t ReadableFileSize(const String& path)
{
    try {
        return static_cast<std::uint64_t>(TFileStream(path, fmOpenRead | fmShareDenyNone).Size());
    } catch (const EFOpenError&) {
        throw EFOpenError(L"Cannot open file \"" + path + L"\" to send it.");
    }
}

}  // namespace

void TFilePostGen::Build(const TStrings* fields, const TStrings* files, bool baseNamesOnly)
{
    m_postBody = TPostBody();
    m_body.reset();
    const std::string boundaryLine = std::string("--") + kBoundary + kLineEnd;

    std::string text;  // what lies between the files
    for (int i = 0; fields && i < fields->Count(); ++i)
        text += boundaryLine + DispositionLine(fields->Names(i)) + kLineEnd + kLineEnd +
                UrlEncodeFormValue(fields->ValueFromIndex(i)) + kLineEnd;

    TPostBody body;
    if (files) {
        for (int i = 0; i < files->Count(); ++i) {
            const String path = files->ValueFromIndex(i);
            text += boundaryLine + DispositionLine(files->Names(i)) + "; filename=\"" +
                    StringToUtf8(baseNamesOnly ? BaseName(path) : path) + "\"" +
                    kLineEnd;
            if (path.empty()) {
                text += std::string("Content-Transfer-Encoding: binary") + kLineEnd + kLineEnd;
                continue;
            }
            text += ContentTypeLine(path) + kLineEnd;
            body.AppendBytes(std::move(text));
            text.clear();
            body.AppendFile(path, ReadableFileSize(path));
            text = kLineEnd;
        }
        text += std::string("--") + kBoundary + "--" + kLineEnd;
    }
    text += '\0';
    body.AppendBytes(std::move(text));
    m_postBody = std::move(body);
    m_contentTypeHeader = Utf8ToString(std::string("Content-Type: multipart/form-data; boundary=") + kBoundary);
}

const std::string& TFilePostGen::Body() const
{
    if (!m_body)
        m_body = m_postBody.Bytes();
    return *m_body;
}

std::string TFilePostGen::TakeBody()
{
    std::string bytes = m_body ? std::move(*m_body) : m_postBody.Bytes();
    m_body.reset();
    return bytes;
}
