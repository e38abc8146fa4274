#include "uploader/upload/PictureToJpeg.h"

#include "rtl/Exceptions.h"
#include "apptools/SPTools.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Picture.h"

#include <exception>
#include <new>
#include <thread>

String CreateTemporaryJpeg()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const String name = MakeTempFileName(GetTempDirectory(), L"tmp", L"jpg");
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return name;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw EFCreateError(L"No temporary file can be made for the picture.");
}

void TJpegConversion::Run()
{
    try {
        TPicture source;
        source.LoadFromFile(Source);  // by extension, through the registered formats
        TJPEGImage jpeg;
        jpeg.Assign(source.Graphic());
        jpeg.SaveToFile(Target);
    } catch (const Exception& error) {
        Error = error.Message();
    } catch (const std::bad_alloc&) {
        Error = L"The picture is too large for the memory there is.";
    } catch (const std::exception& error) {
        Error = Utf8ToString(error.what());
    } catch (...) {
        Error = L"The picture cannot be converted.";
    }
    if (Abandoned)
        ::DeleteFileW(Target.c_str());
    ::SetEvent(Ended);
}

std::shared_ptr<TJpegConversion> StartJpegConversion(const String& source, const String& target)
{
    auto conversion = std::make_shared<TJpegConversion>();
    conversion->Source = source;
    conversion->Target = target;
    std::thread([conversion] { conversion->Run(); }).detach();
    return conversion;
}
