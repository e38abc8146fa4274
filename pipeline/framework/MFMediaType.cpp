#include "pipeline/framework/MFMediaType.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include <cstring>

void CopyMediaType(AM_MEDIA_TYPE* destination, const AM_MEDIA_TYPE* source)
{
    *destination = *source;
    destination->cbFormat = 0;
    destination->pbFormat = nullptr;
    if (source->cbFormat != 0 && source->pbFormat) {
        destination->pbFormat = static_cast<BYTE*>(::CoTaskMemAlloc(source->cbFormat));
        if (destination->pbFormat) {
            std::memcpy(destination->pbFormat, source->pbFormat, source->cbFormat);
            destination->cbFormat = source->cbFormat;
        }
    }
    if (destination->pUnk)
        destination->pUnk->AddRef();
}

void FreeMediaType(AM_MEDIA_TYPE& type)
{
    if (type.cbFormat != 0 || type.pbFormat) {
        ::CoTaskMemFree(type.pbFormat);
        type.cbFormat = 0;
        type.pbFormat = nullptr;
    }
    if (type.pUnk) {
        type.pUnk->Release();
        type.pUnk = nullptr;
    }
}

void DeleteMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return;
    FreeMediaType(*type);
    ::CoTaskMemFree(type);
}

AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source)
{
    auto* type = static_cast<AM_MEDIA_TYPE*>(::CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (type)
        CopyMediaType(type, source);
    return type;
}

void InitMediaType(AM_MEDIA_TYPE* type)
{
    std::memset(type, 0, sizeof(*type));
    type->lSampleSize = 1;
    type->bFixedSizeSamples = TRUE;
}

static bool FormatsEqual(const AM_MEDIA_TYPE* a, const AM_MEDIA_TYPE* b)
{
    if (a->formattype != b->formattype || a->cbFormat != b->cbFormat)
        return false;
    if (a->cbFormat == 0)
        return true;
    if (!a->pbFormat || !b->pbFormat)
        return a->pbFormat == b->pbFormat;
    return std::memcmp(a->pbFormat, b->pbFormat, a->cbFormat) == 0;
}

bool MediaTypesEqual(const AM_MEDIA_TYPE* a, const AM_MEDIA_TYPE* b)
{
    return a->majortype == b->majortype && a->subtype == b->subtype && FormatsEqual(a, b);
}

bool MediaTypeMatchesPartial(const AM_MEDIA_TYPE* type, const AM_MEDIA_TYPE* partial)
{
    if (partial->majortype != GUID_NULL && partial->majortype != type->majortype)
        return false;
    if (partial->subtype != GUID_NULL && partial->subtype != type->subtype)
        return false;
    if (partial->formattype == GUID_NULL)
        return true;
    return FormatsEqual(type, partial);
}

bool MediaTypeIsPartial(const AM_MEDIA_TYPE* type)
{
    return type->majortype == GUID_NULL || type->formattype == GUID_NULL;
}

HRESULT GetWideStringCopy(const String& text, LPWSTR* copy)
{
    if (!copy)
        return E_POINTER;
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *copy = static_cast<LPWSTR>(::CoTaskMemAlloc(bytes));
    if (!*copy)
        return E_OUTOFMEMORY;
    std::memcpy(*copy, text.c_str(), bytes);
    return S_OK;
}

const VIDEOINFOHEADER* VideoInfoHeader(const AM_MEDIA_TYPE* type)
{
    if (!type || type->formattype != FORMAT_VideoInfo || !type->pbFormat || type->cbFormat < sizeof(VIDEOINFOHEADER))
        return nullptr;
    return reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
}

HRESULT StreamMediaType(int position, const GUID& subtype, long sampleSize, AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    type->majortype = MEDIATYPE_Stream;
    type->subtype = subtype;
    type->formattype = FORMAT_None;
    type->bFixedSizeSamples = FALSE;
    type->bTemporalCompression = FALSE;
    type->lSampleSize = sampleSize;
    return S_OK;
}
