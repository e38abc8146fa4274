#pragma once
// Where the video service lives: Clipferry's settings name each address with its scheme, and a
// missing one falls back to a default under a domain reserved for documentation, so nothing real is
// reached by accident. A test installation points them at the loopback service. Portable.
#include "rtl/String.h"

#include <functional>

struct TVideoServiceAddresses {
    String SignIn;  // the ClientLogin form post
    String Upload;  // the upload feed
    String Watch;   // the watch page, up to and including "/watch"
    String SignUp;  // the sign-up page with its query

    // The watch page of a video: Watch + "?v=" + id.
    String WatchPage(const String& videoId) const { return Watch + L"?v=" + videoId; }
};

// Setting names: "Video.SignInUrl", "Video.UploadUrl", "Video.WatchUrl", "Video.SignUpUrl";
// `setting` answers a name with its value (empty when unset).
TVideoServiceAddresses VideoServiceAddresses(const std::function<String(const String&)>& setting);
