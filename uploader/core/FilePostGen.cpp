#include "uploader/core/FilePostGen.h"

#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"
#include "rtl/Strings.h"
#include "uploader/core/HttpText.h"

#include <algorithm>
#include <fstream>
#include <vector>

const char TFilePostGen::kBoundary[] = "---------------------------989989989";

namespace {

constexpr char kLineEnd[] = "\r\n";

struct TPart {
    std::string Head;  // the boundary line to the empty line that starts the data
    String Path;       // empty: no data
    std::uint64_t Size = 0;
};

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

std::uint64_t FileSize(const String& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(ToPath(path), error);
    if (error)
        throw EFOpenError(L"Cannot open file \"" + path + L"\" to send it.");
    return size;
}

void AppendFile(std::string& body, const TPart& part)
{
    std::ifstream in(ToPath(part.Path), std::ios::binary);
    if (!in)
        throw EFOpenError(L"Cannot open file \"" + part.Path + L"\" to send it.");
    // Read in pieces straight to the end of the body, which has room for the whole file already.
    constexpr std::size_t kPiece = 1 << 20;
    std::string piece(kPiece, '\0');
    for (std::uint64_t left = part.Size; left > 0;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
        if (!in.read(piece.data(), static_cast<std::streamsize>(count)))
            throw EFOpenError(L"Cannot read file \"" + part.Path + L"\" to send it.");
        body.append(piece.data(), count);
        left -= count;
    }
}

}  // namespace

void TFilePostGen::Build(const TStrings* fields, const TStrings* files)
{
    m_body.clear();
    m_body.shrink_to_fit();
    const std::string boundaryLine = std::string("--") + kBoundary + kLineEnd;

    std::string fieldText;
    for (int i = 0; fields && i < fields->Count(); ++i)
        fieldText += boundaryLine + DispositionLine(fields->Names(i)) + kLineEnd + kLineEnd +
                     UrlEncodeFormValue(fields->ValueFromIndex(i)) + kLineEnd;

    std::vector<TPart> parts;
    std::uint64_t total = fieldText.size() + 1;
    if (files) {
        for (int i = 0; i < files->Count(); ++i) {
            TPart part;
            part.Path = files->ValueFromIndex(i);
            part.Head = boundaryLine + DispositionLine(files->Names(i)) + "; filename=\"" + StringToUtf8(part.Path) +
                        "\"" + kLineEnd;
            if (part.Path.empty()) {
                part.Head += std::string("Content-Transfer-Encoding: binary") + kLineEnd + kLineEnd;
            } else {
                part.Head += ContentTypeLine(part.Path) + kLineEnd;
                part.Size = FileSize(part.Path);
            }
            total += part.Head.size() + part.Size + (part.Path.empty() ? 0 : 2);
            parts.push_back(std::move(part));
        }
        total += std::string("--").size() + std::char_traits<char>::length(kBoundary) + 4;
    }

    std::string body;
    body.reserve(static_cast<std::size_t>(total));
    body += fieldText;
    if (files) {
        for (const auto& part : parts) {
            body += part.Head;
            if (!part.Path.empty()) {
                AppendFile(body, part);
                body += kLineEnd;
            }
        }
        body += std::string("--") + kBoundary + "--" + kLineEnd;
    }
    body += '\0';
    m_body = std::move(body);
    m_contentTypeHeader = Utf8ToString(std::string("Content-Type: multipart/form-data; boundary=") + kBoundary);
}
