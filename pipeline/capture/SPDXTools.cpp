#include "pipeline/capture/SPDXTools.h"

#include <objidl.h>
#include <wrl/client.h>

#include <optional>
#include <vector>

#include "apptools/SPTools.h"
#include "rtl/MemoryStream.h"
#include "toolkit/com/StreamAdapter.h"

using Microsoft::WRL::ComPtr;

namespace {

std::optional<int> HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> HexToBytes(const String& text)
{
    std::vector<unsigned char> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto high = HexDigit(text[2 * i]);
        const auto low = HexDigit(text[2 * i + 1]);
        if (!high || !low)
            return std::nullopt;
        bytes[i] = static_cast<unsigned char>(*high << 4 | *low);
    }
    return bytes;
}

}  // namespace

HRESULT SaveObjectStateToStream(IUnknown* object, TStream& stream)
{
    if (!object)
        return E_POINTER;
    ComPtr<IPersistStream> persist;
    HRESULT hr = object->QueryInterface(IID_PPV_ARGS(&persist));
    if (FAILED(hr))
        return hr;
    const ComPtr<IStream> adapter = TStreamAdapter::Create(&stream, soReference);
    return persist->Save(adapter.Get(), FALSE);
}

HRESULT LoadObjectStateFromStream(IUnknown* object, TStream& stream)
{
    if (!object)
        return E_POINTER;
    ComPtr<IPersistStream> persist;
    HRESULT hr = object->QueryInterface(IID_PPV_ARGS(&persist));
    if (FAILED(hr))
        return hr;
    const ComPtr<IStream> adapter = TStreamAdapter::Create(&stream, soReference);
    return persist->Load(adapter.Get());
}

HRESULT SaveObjectStateToHex(IUnknown* object, String& text)
{
    text.clear();
    HRESULT hr = E_FAIL;
    try {
        TMemoryStream stream;
        hr = SaveObjectStateToStream(object, stream);
        if (SUCCEEDED(hr))
            text = BinToHexStr(stream.Memory(), static_cast<int>(stream.Size()));
    } catch (...) {
        // A codec that throws through our adapter leaves no half-written text.
        text.clear();
        hr = E_FAIL;
    }
    return hr;
}

HRESULT LoadObjectStateFromHex(IUnknown* object, const String& text)
{
    const auto bytes = HexToBytes(text);
    if (!bytes)
        return E_INVALIDARG;
    try {
        TMemoryStream stream;
        if (!bytes->empty())
            stream.WriteBuffer(bytes->data(), static_cast<std::int64_t>(bytes->size()));
        stream.SetPosition(0);
        return LoadObjectStateFromStream(object, stream);
    } catch (...) {
        return E_FAIL;
    }
}
