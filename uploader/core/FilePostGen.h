#pragma once
// A multipart/form-data request body from text fields and files, with its content-type header line.
// Building only notes which files go where and how large they are; their bytes are read when the
// body is sent (streamed from the disk, see TPostBody) or when a caller asks for the body in one
// string, which is then sized before it is filled, so even that holds a large upload once.
#include "rtl/Object.h"
#include "rtl/String.h"
#include "uploader/core/PostBody.h"

#include <optional>
#include <string>

class TStrings;

class TFilePostGen : public TObject {
public:
    // Both lists hold name=value lines (for files the value is a path); either may be null.
    // Raises EFOpenError when a named file cannot be read; the body is then left empty.
    // With `baseNamesOnly` a file part names its file without folders (a server learns nothing of
    // the sender's disk); otherwise by the path as given.
    void Build(const TStrings* fields, const TStrings* files, bool baseNamesOnly = false);

    // The body in one string, its files read at the first call. Raises EFOpenError or EReadError
    // when a file has vanished or changed size since Build.
    const std::string& Body() const;
    std::string TakeBody();  // hands the bytes over without a copy
    // The body as Build laid it out, for a sender that streams the files from the disk.
    const TPostBody& PostBody() const { return m_postBody; }
    const String& ContentTypeHeader() const { return m_contentTypeHeader; }

    static const char kBoundary[];

private:
    TPostBody m_postBody;
    mutable std::optional<std::string> m_body;
    String m_contentTypeHeader;
};
