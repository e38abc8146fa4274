// The replies of the sign-in, the upload and the photo post come from a server.
#include "uploader/upload/VideoRequest.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    SignInToken(reply);
    const TPhotoReply photo = ParsePhotoReply(reply);
    if (photo.Accepted && !IsWebAddress(photo.ResultUrl))
        __builtin_trap();
    IsVideoId(Utf8ToString(reply));
    return 0;
}
