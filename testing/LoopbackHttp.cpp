#include "testing/LoopbackHttp.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {

struct TPorts {
    int Listening = 0;
    int Refused = 0;
};

TPorts ReadPorts()
{
    TPorts ports;
    const wchar_t* fileName = _wgetenv(L"CV_HTTP_PORT_FILE");
    if (!fileName)
        return ports;
    if (FILE* file = _wfopen(fileName, L"r")) {
        if (std::fscanf(file, "%d %d", &ports.Listening, &ports.Refused) != 2)
            ports = TPorts{};
        std::fclose(file);
    }
    return ports;
}

std::wstring UrlOn(int port, const std::wstring& path)
{
    return port ? L"http://127.0.0.1:" + std::to_wstring(port) + path : std::wstring();
}

}  // namespace

std::wstring LoopbackUrl(const std::wstring& path)
{
    return UrlOn(ReadPorts().Listening, path);
}

std::wstring RefusedUrl(const std::wstring& path)
{
    return UrlOn(ReadPorts().Refused, path);
}

int LoopbackPort()
{
    return ReadPorts().Listening;
}

std::string Sha256Hex(std::string_view bytes)
{
    std::string hex;
    HCRYPTPROV provider = 0;
    if (!::CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
        return hex;
    HCRYPTHASH hash = 0;
    if (::CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
        ::CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0);
        BYTE digest[32];
        DWORD size = sizeof(digest);
        if (::CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0)) {
            char text[3];
            for (DWORD i = 0; i < size; ++i) {
                std::snprintf(text, sizeof(text), "%02x", digest[i]);
                hex += text;
            }
        }
        ::CryptDestroyHash(hash);
    }
    ::CryptReleaseContext(provider, 0);
    return hex;
}

}  // namespace testing_support
