#pragma once
// What one request works with: a copy of the component's settings taken as the request starts, so
// that changing the component during a request (from an event handler, say) cannot change it.
#include "rtl/Object.h"
#include "rtl/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCustomUrlDownload;
class TRequestBody;
class TStream;

class TInfoData : public TObject {
public:
    std::vector<String> AdditionalHeader;
    std::uint32_t BindF = 0;
    std::uint32_t BindF2 = 0;
    std::uint32_t BindInfoF = 0;
    std::uint32_t BindVerb = 0;       // as given
    std::uint32_t BoundBindVerb = 0;  // as sent: Get after a redirect
    std::uint32_t CodePage = 0;
    String CustomVerb;
    String SecurityDescriptor;
    bool InheritHandle = false;
    String DownloadFolder;
    String ExtraInfo;
    String FileName;
    String Password;
    std::shared_ptr<const TRequestBody> PostData;
    String PutFileName;
    int RangeBegin = 0;
    int RangeEnd = 0;
    int TimeOut = 0;
    String Url;
    String UserName;
    TCustomUrlDownload* Owner = nullptr;

    // Learned during the request.
    String FileExtension;
    String Host;
    int ContentLength = 0;
};
