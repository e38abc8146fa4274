#include "web/download/UrlDownloadTools.h"

#include "rtl/Format.h"
#include "toolkit/com/ComHelpers.h"

#include <algorithm>
#include <iterator>

namespace {

struct TCodeText {
    std::int32_t Code;
    const wchar_t* Text;
};

constexpr std::int32_t Hr(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

// Sorted by code, searched by exact match.
constexpr TCodeText kCodeTexts[] = {
    {Hr(0x80004001), L"Not implemented"},
    {Hr(0x80004002), L"No such interface supported"},
    {Hr(0x80004004), L"Operation Aborted."},
    {Hr(0x80004005), L"Failed"},
    {Hr(0x8000FFFF), L"Catastrophic failure"},
    {Hr(0x80030005), L"Unable to access the storage object."},
    {Hr(0x800401E0), L"The operation was unable to connect to the storage, possibly because a network device could "
                     L"not be connected to. For more information, see IMoniker::BindToObject."},
    {Hr(0x800401E1), L"The operation could not be completed within the time limit specified by the bind context's "
                     L"BIND_OPTS structure."},
    {Hr(0x800401E2), L"Moniker needs to be generic."},
    {Hr(0x800401E3), L"Operation unavailable."},
    {Hr(0x800401E4), L"A moniker could not be created because of invalid URL syntax."},
    {Hr(0x800401E5), L"No object for moniker."},
    {Hr(0x800401E6), L"Bad extension for file."},
    {Hr(0x800401E7), L"An intermediate object was found but it did not support an interface required for an "
                     L"operation. For example, an item moniker returns this value if its container does not support "
                     L"the IOleItemContainer interface."},
    {Hr(0x800401E8), L"Moniker is not bindable."},
    {Hr(0x800401E9), L"Moniker is not bound."},
    {Hr(0x800401EA), L"Moniker cannot open file."},
    {Hr(0x800401EB), L"User input required for operation to succeed."},
    {Hr(0x800401EC), L"Moniker class has no inverse."},
    {Hr(0x800401ED), L"The object identified by the moniker does not have its own storage."},
    {Hr(0x800401EE), L"No common prefix."},
    {Hr(0x800401EF), L"Moniker could not be enumerated"},
    {Hr(0x80070005), L"Access Denied."},
    {Hr(0x8007000E), L"There was insufficient memory ..."},
    {Hr(0x80070057), L"One or more parameters are invalid."},
    {Hr(0x800BFD18), L"Permission to download is declined."},
    {Hr(0x800BFE18), L"Result is dispatched."},
    {Hr(0x800BFF18), L"Cannot replace a protected System File Protection (SFP) file."},
    {Hr(0x800C0002), L"The URL could not be parsed."},
    {Hr(0x800C0003), L"No Internet session was established."},
    {Hr(0x800C0004), L"The attempt to connect to the Internet has failed."},
    {Hr(0x800C0005), L"The server or proxy was not found."},
    {Hr(0x800C0006), L"The object was not found."},
    {Hr(0x800C0007), L"An Internet connection was established, but the data cannot be retrieved."},
    {Hr(0x800C0008), L"The download has failed (the connection was interrupted)."},
    {Hr(0x800C0009), L"Authentication is needed to access the object."},
    {Hr(0x800C000A), L"The object is not in one of the acceptable MIME types."},
    {Hr(0x800C000B), L"The Internet connection has timed out."},
    {Hr(0x800C000C), L"The request was invalid."},
    {Hr(0x800C000D), L"The protocol is not known and no pluggable protocols have been entered that match."},
    {Hr(0x800C000E), L"A security problem was encountered."},
    {Hr(0x800C000F), L"The object could not be loaded."},
    {Hr(0x800C0010), L"CoCreateInstance failed."},
    {Hr(0x800C0011), L"Use the default action."},
    {Hr(0x800C0012), L"Use the default settings."},
    {Hr(0x800C0013), L"The requested option is unknown."},
    {Hr(0x800C0014), L"The request is being redirected."},
    {Hr(0x800C0015), L"The request is being redirected to a directory."},
    {Hr(0x800C0016), L"The requested resource could not be locked."},
    {Hr(0x800C0017), L"Re-issue request with extended Binding."},
    {Hr(0x800C0018), L"Binding is terminated."},
    {0, L"The operation was successful"},
    {1, L"Finding resource..."},
    {2, L"Connecting..."},
    {3, L"Server redirecting client..."},
    {4, L"Beginning to download data..."},
    {5, L"Downloading data..."},
    {6, L"Ending data download..."},
    {7, L"Beginning to download components..."},
    {8, L"Installing components..."},
    {9, L"Ending component download..."},
    {10, L"Using cached copy..."},
    {11, L"Sending request..."},
    {12, L"CLSID available..."},
    {13, L"MIME type available..."},
    {14, L"Cache file name available..."},
    {15, L"Synchronous operation has started..."},
    {16, L"Ending synchronous operation..."},
    {17, L"Beginning to upload data..."},
    {18, L"Uploading data..."},
    {19, L"Ending data upload..."},
    {20, L"Protocol handler CLSID is available..."},
    {21, L"Encoding data..."},
    {22, L"Verified MIME type is available..."},
    {23, L"Class install location is available..."},
    {24, L"Decoding data..."},
    {25, L"Pluggable MIME handler is being loaded..."},
    {26, L"Content-Disposition resource is an attachment..."},
    {27, L"New MIME type available for resource..."},
    {28, L"CLSID to return on BindToObject..."},
    {29, L"IUnknown interface has been released..."},
    {30, L"Connected directly to the pluggable protocol handler..."},
    {31, L"Raw MIME type..."},
    {32, L"Proxy server has been detected..."},
    {33, L"Valid types of range requests..."},
    {34, L"A cookie was sent"},
    {35, L"A Platform for Privacy Preferences was received."},
    {36, L"A cookie was suppressed from being sent to the web server."},
    {37, L"A a cookie has been initialized. "},
    {38, L"A cookie sent by the server was accepted."},
    {39, L"A cookie sent by the server was rejected."},
    {40, L"User settings require a prompt before performing a cookie operation."},
    {41, L"A cookie is a leashed cookie."},
    {42, L"A cookie is a downgraded cookie."},
    {43, L"HTTP headers contain a link to the full privacy policy"},
    {44, L"HTTP response from the server contains the P3P privacy header"},
    {45, L"A session cookie was received."},
    {46, L"A persistent cookie was received. "},
    {47, L"The session cookies are allowed."},
    {48, L"A response from the server was written to memory only."},
    {49, L"The Content-Disposition header contains a file name."},
    {50, L"The reported Content-Type of the file does not match the content. "},
    {51, L"The publisher name is being downloaded and is available."},
    {52, L"The display name being downloaded and is available."},
    {53, L"A problem with the SSL certificate."},
    {54, L"Server's authoritative MIME type reported"},
    {55, L"Class identifier (CLSID) generated from authoritative Content-Type HTTP response header"},
    {56, L"Download progress values are above the maximum 32-bit file size limit."},
    {100, L"Continue"},
    {101, L"Switching Protocols"},
    {200, L"OK"},
    {201, L"Created"},
    {202, L"Accepted"},
    {203, L"Non-Authoritative Information"},
    {204, L"No Content"},
    {205, L"Reset Content"},
    {206, L"Partial Content"},
    {300, L"Multiple Choices"},
    {301, L"Moved Permanently"},
    {302, L"Moved Temporarily"},
    {303, L"See Other"},
    {304, L"Not Modified"},
    {305, L"Use Proxy"},
    {400, L"Bad Request"},
    {401, L"Unauthorized"},
    {402, L"Payment Required"},
    {403, L"Forbidden"},
    {404, L"Not Found"},
    {405, L"Method Not Allowed"},
    {406, L"None Acceptable"},
    {407, L"Proxy Authentication Required"},
    {408, L"Request Timeout"},
    {409, L"Conflict"},
    {410, L"Gone"},
    {411, L"Length Required"},
    {412, L"Precondition Failed"},
    {413, L"Request Entity Too Large"},
    {414, L"Request-URI Too Long"},
    {415, L"Unsupported Media Type"},
    {416, L"Requested Range Not Satisfiable"},
    {417, L"Expectation Failed"},
    {500, L"Internal Server Error"},
    {501, L"Not Implemented"},
    {502, L"Bad Gateway"},
    {503, L"Service Unavailable"},
    {504, L"Gateway Timeout"},
    {505, L"HTTP Version Not Supported"},
    {12037, L"SSL certificate date that was received from the server is bad. The certificate is expired."},
    {12038, L"SSL certificate common name (host name field) is incorrect. For example, if you entered "
            L"www.server.com and the common name on the certificate says www.different.com."},
    {12039, L"The application is moving from a non-SSL to an SSL connection because of a redirect."},
    {12040, L"The application is moving from an SSL to an non-SSL connection because of a redirect."},
    {12041, L"The content is not entirely secure. Some of the content being viewed may have come from unsecured "
            L"servers."},
    {12042, L"The application is posting and attempting to change multiple lines of text on a server that is not "
            L"secure."},
    {12043, L"The application is posting data to a server that is not secure."},
    {12044, L"The server is requesting client authentication."},
    {12045, L"The function is unfamiliar with the Certificate Authority that generated the server's certificate."},
    {12046, L"Client authorization is not set up on this computer."},
    {12054, L"The requested resource requires Fortezza authentication."},
    {12168, L"The redirection requires user confirmation."},
    {12170, L"SSL certificate was revoked."},
    {0x000401E8, L"Asynchronous mode."},
};

static_assert(std::size(kCodeTexts) == 161);
static_assert(std::is_sorted(std::begin(kCodeTexts), std::end(kCodeTexts),
                             [](const TCodeText& a, const TCodeText& b) { return a.Code < b.Code; }));

}  // namespace

String ResponseCodeToText(std::int32_t code)
{
    const auto found = std::lower_bound(std::begin(kCodeTexts), std::end(kCodeTexts), code,
                                        [](const TCodeText& entry, std::int32_t value) { return entry.Code < value; });
    if (found != std::end(kCodeTexts) && found->Code == code)
        return found->Text;
    return L"Unknown Response: " + std::to_wstring(code) + L" " + SysErrorMessage(static_cast<DWORD>(code));
}

String DataAvailableFlagsToText(std::uint32_t flags)
{
    switch (flags) {
    case 1: return L"Identifed the first call to OnDataAvailable.";
    case 2: return L"Identifed the intermediate call to OnDataAvailable.";
    case 4: return L"Identifed the last call to OnDataAvailable.";
    case 8: return L"All of the requested data is available.";
    case 16: return L"Size of the data available is unknown.";
    default: return ResponseCodeToText(static_cast<std::int32_t>(flags));
    }
}

String SecondsToTimeText(std::int32_t seconds)
{
    return Format(L"%2.2d:%2.2d:%2.2d", {(seconds / 3600) % 60, (seconds / 60) % 60, seconds % 60});
}

void FormatByteSize(double bytes, String& text)
{
    if (bytes <= 0)
        return;
    if (bytes < 1024)
        text = Format(L"%.2n b", {bytes});
    else if (bytes < 1048576)
        text = Format(L"%.2n Kb", {bytes / 1024});
    else
        text = Format(L"%.2n Mb", {bytes / 1048576});
}

String ReplaceChar(const String& text, wchar_t from, wchar_t to)
{
    String result = text;
    std::replace(result.begin(), result.end(), from, to);
    return result;
}
