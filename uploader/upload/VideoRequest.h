#pragma once
// What the video upload sends and how it reads the answers: the sign-in form, the Atom entry, the
// multipart/related body (streamed: the file stays on the disk), its header lines, the share address,
// and the checks of the replies. Portable; the dialog (TCFY_YAPIUploader) only runs the requests.
#include "rtl/String.h"
#include "uploader/core/HttpText.h"
#include "uploader/core/PostBody.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TYTRec;

// The values of the entry, with the defaults an upload gives empty fields.
struct TVideoEntry {
    String Title;
    String Description;
    String Keywords;  // separated by ","
    String Category;
    bool Private = false;
};

// Title: the job's, or the file name without folder and last extension; description: the job's, or
// the title; keywords: the job's tags (or "webcam") with every blank turned into ",".
TVideoEntry MakeVideoEntry(const TYTRec& job);

// "Email=..&Passwd=..&service=youtube&source=upload", the values form-URL-encoded from UTF-8.
std::string SignInForm(const String& userName, const String& password);

// The value of the "Auth" line of a sign-in reply; empty when there is none.
String SignInToken(std::string_view reply);

inline constexpr char kRelatedBoundary[] = "=_221f3c20a22369f8b9c2d304dea57362";

// The Atom entry as UTF-8, its values escaped so that any title stays well-formed XML; a private
// video carries the service's private marker.
std::string AtomEntryXml(const TVideoEntry& entry);

// The whole request body: the entry part, the file part holding `fileSize` bytes of `fileName`
// (read only while the body is sent), the closing delimiter.
TPostBody VideoUploadBody(const TVideoEntry& entry, const String& fileName, std::uint64_t fileSize);
// The body's bytes before the file (the entry part and the file part's head) and after it.
std::string VideoBodyHead(const TVideoEntry& entry);
std::string VideoBodyTail();

// The upload request's extra header lines, in order. The body's length is not among them: the
// platform states it once, from the body it sends.
std::vector<String> VideoUploadHeaders(const String& token, const String& fileName);

// A Slug header's value: the name's UTF-8 bytes, printable ASCII other than "%" as it stands and
// every other byte as "%" and two upper-case hexadecimal digits.
String SlugText(const String& name);

// The largest request body the upload sends, and so the largest file it takes: 4 GiB less the
// entry around it.
inline constexpr std::uint64_t kMaxUploadBody = 0xFFFFFFFFull;

// The id in an upload reply: the text after the watch address (up to and including "/watch", found
// as it stands, letter case included) and "?v=", up to the next "&". Empty unless it is a video id.
String VideoIdInReply(std::string_view reply, const String& watchAddress);

// What a refusing service says, for the error box: the value of an "Error=" line, else the text of
// an XML error's reason, else the first line of a plain-text body, else the status line's text.
// Control characters become blanks; at most 200 characters.
String ServiceMessage(std::string_view reason, std::string_view contentType, std::string_view body);

// The id in the upload reply: the text after `watchPrefix` (the watch address up to "/watch", as
// the service writes it) + "?v=" up to the next "&". Empty unless it matches [A-Za-z0-9_-]{1,64}.
bool IsVideoId(const String& id);

// The job's share address with its placeholders filled, each value form-URL-encoded:
// {VIDEOID}, {NAME} (title), {TAGS}, {DESC}, and {CATID} as "1".
String FillShareAddress(const TYTRec& job, const String& videoId);

// A reply of name=value lines (CR LF, LF or CR): the value of `name`, compared without case.
// False when the reply has no such line.
bool ReplyValue(std::string_view reply, std::string_view name, std::string& value);


struct TPhotoReply {
    bool Accepted = false;  // "magic" is "sharephoto" (any case) and "url" a web address
    String ResultUrl;
};
TPhotoReply ParsePhotoReply(std::string_view reply);
