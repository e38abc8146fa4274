#include "uploader/upload/UploadFailure.h"

#include "uploader/upload/VideoRequest.h"

std::optional<TUploadFailure> FailureOfReply(const TStreamedPostReply& reply, const TRequestFailureKeys& keys,
                                             const String& fileName)
{
    switch (reply.Failure) {
    case TPostFailure::Unreachable: return TUploadFailure{keys.Network, {}};
    case TPostFailure::NoReply: return TUploadFailure{keys.NoReply, {}};
    case TPostFailure::BadReply: return TUploadFailure{keys.BadReply, {}};
    case TPostFailure::File: return TUploadFailure{L"CFY_ErrorFileRead", {fileName, reply.Error}};
    case TPostFailure::Cancelled: return std::nullopt;
    case TPostFailure::None: break;
    }
    if (reply.Status < 200 || reply.Status >= 300)
        return TUploadFailure{keys.Status, {std::to_wstring(reply.Status),
                                            ServiceMessage(StringToUtf8(reply.Reason), StringToUtf8(reply.ContentType),
                                                           reply.Body)}};
    return TUploadFailure{keys.BadReply, {}};
}
