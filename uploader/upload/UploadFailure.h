#pragma once
// Why an upload's request failed, as the error box says it: the [AppRes] key and its arguments, read
// from what the uploader's sender brought back. Portable.
#include "rtl/String.h"
#include "uploader/core/StreamedPost.h"

#include <optional>
#include <vector>

// The [AppRes] keys that say why a request of a run failed, by what came back.
struct TRequestFailureKeys {
    const wchar_t* Network;   // the service's address could not be reached
    const wchar_t* NoReply;   // the connection broke or fell silent before the whole reply
    const wchar_t* BadReply;  // what came back is no reply that can be read
    const wchar_t* Status;    // no 2xx status: {1} the status, {2} the service's message
};

// Why a run failed: the [AppRes] key of the error box and its arguments.
struct TUploadFailure {
    String Key = L"CFY_UploadError";
    std::vector<String> Arguments;
};

// The failure a reply tells of, the service's own word when it answered; `fileName` is the job's file,
// named when a file of the body could not be read. None for a Cancel: it is no failure to report.
std::optional<TUploadFailure> FailureOfReply(const TStreamedPostReply& reply, const TRequestFailureKeys& keys,
                                             const String& fileName);
