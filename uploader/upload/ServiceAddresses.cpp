#include "uploader/upload/ServiceAddresses.h"

#include "rtl/StringRoutines.h"

TVideoServiceAddresses VideoServiceAddresses(const std::function<String(const String&)>& setting)
{
    const auto address = [&setting](const wchar_t* name, const wchar_t* fallback) {
        const String value = Trim(setting(name));
        return value.empty() ? String(fallback) : value;
    };
    TVideoServiceAddresses addresses;
    addresses.SignIn = address(L"Video.SignInUrl", L"https://www.video.example.com/youtube/accounts/ClientLogin");
    addresses.Upload = address(L"Video.UploadUrl", L"https://uploads.video.example.com/feeds/api/users/default/uploads");
    addresses.Watch = address(L"Video.WatchUrl", L"http://www.video.example.com/watch");
    addresses.SignUp = address(L"Video.SignUpUrl", L"http://www.video.example.com/signup?action_logout=1");
    return addresses;
}
