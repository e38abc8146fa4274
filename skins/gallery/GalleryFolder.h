#pragma once
// The shell galleries' folder: C:\shellgallery with two folders and three files of fixed sizes, every
// one written on 2024-05-17 10:30, so the views list the same rows with the same columns each run.
#include "rtl/String.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

class TGalleryFolder {
public:
    TGalleryFolder()
    {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / L"Recordings");
        std::filesystem::create_directories(m_root / L"Uploads");
        const std::pair<const wchar_t*, int> files[] = {{L"notes.txt", 1200}, {L"call.avi", 52000}, {L"clip.flv", 8800}};
        for (const auto& [name, size] : files)
            std::ofstream(m_root / name, std::ios::binary) << std::string(static_cast<size_t>(size), 'x');
        SYSTEMTIME when{2024, 5, 5, 17, 10, 30, 0, 0};
        FILETIME local, written;
        ::SystemTimeToFileTime(&when, &local);
        ::LocalFileTimeToFileTime(&local, &written);
        for (const std::filesystem::path& item : {m_root / L"Recordings", m_root / L"Uploads", m_root / files[0].first,
                                                  m_root / files[1].first, m_root / files[2].first}) {
            HANDLE file = ::CreateFileW(item.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            ::SetFileTime(file, nullptr, nullptr, &written);
            ::CloseHandle(file);
        }
    }
    ~TGalleryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    String Path() const { return m_root.wstring(); }

private:
    std::filesystem::path m_root{L"C:\\shellgallery"};
};

