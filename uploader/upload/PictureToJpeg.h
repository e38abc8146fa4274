#pragma once
// A picture of another format made into a JPEG for the photo upload: a temporary file under a free
// name that is removed however the run ends, and the conversion on a worker thread of its own.
#include "rtl/String.h"

#include <windows.h>

#include <atomic>
#include <memory>

// A new file under a free "tmp<hex>.jpg" name in the temporary folder, made so that no other
// process can have made it first (an existing file is never taken over).
String CreateTemporaryJpeg();

// Removes the temporary JPEG when the run ends, however it ends.
class TTemporaryFileGuard {
public:
    explicit TTemporaryFileGuard(const String& name) : m_name(name) {}
    ~TTemporaryFileGuard()
    {
        if (!m_name.empty())
            ::DeleteFileW(m_name.c_str());
    }

private:
    const String& m_name;
};

// The conversion of one picture on a worker thread. The worker owns a share of it, so a dialog that
// stops waiting (Cancel) leaves it to end by itself; it then removes the file it wrote.
struct TJpegConversion {
    String Source;
    String Target;
    HANDLE Ended = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> Abandoned{false};
    String Error;  // empty on success
    ~TJpegConversion() { ::CloseHandle(Ended); }

    void Run();
};

// Starts the conversion on a worker thread that holds a share of it.
std::shared_ptr<TJpegConversion> StartJpegConversion(const String& source, const String& target);
