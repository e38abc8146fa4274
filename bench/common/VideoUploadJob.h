#pragma once
// The video upload benches' job (the loopback video service's test account) and the service's
// addresses on a given port.
#include "uploader/core/CFYRec.h"
#include "uploader/upload/ServiceAddresses.h"

#include <string>

namespace bench {

struct TVideoUploadJob {
    TYTRec Job;
    TVideoServiceAddresses Addresses;
};

inline TVideoUploadJob VideoUploadJob(const std::wstring& port, const wchar_t* file, const wchar_t* title)
{
    const std::wstring base = L"http://127.0.0.1:" + port;
    TVideoUploadJob upload;
    upload.Job.UserName = L"tester@example.com";
    upload.Job.Password = L"secret";
    upload.Job.FileName = file;
    upload.Job.Title = title;
    upload.Job.Tags = L"bench video";
    upload.Job.CategoryCode = L"People";
    upload.Addresses.SignIn = base + L"/youtube/accounts/ClientLogin";
    upload.Addresses.Upload = base + L"/feeds/api/users/default/uploads";
    upload.Addresses.Watch = base + L"/watch";
    return upload;
}

}  // namespace bench
