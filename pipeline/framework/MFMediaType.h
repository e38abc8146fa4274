#pragma once
// AM_MEDIA_TYPE routines the framework shares: deep copies, freeing, comparison, partial matching.
#include <windows.h>
#include <strmif.h>
#include <amvideo.h>

#include <memory>

#include "rtl/String.h"

// Deep copy: the format block is duplicated in task memory and pUnk gets a reference. A source whose
// format size is set but whose block is missing copies as a type without a format.
void CopyMediaType(AM_MEDIA_TYPE* destination, const AM_MEDIA_TYPE* source);
// Frees the format block and releases pUnk; the record itself stays.
void FreeMediaType(AM_MEDIA_TYPE& type);
// Frees a record allocated in task memory together with its contents; nothing for null.
void DeleteMediaType(AM_MEDIA_TYPE* type);
// A record in task memory holding a deep copy of `source`; null when memory runs out.
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source);
// An empty type: zero, sample size 1, fixed-size samples.
void InitMediaType(AM_MEDIA_TYPE* type);
bool MediaTypesEqual(const AM_MEDIA_TYPE* a, const AM_MEDIA_TYPE* b);
// GUID_NULL in the partial type's major type, subtype or format type matches anything.
bool MediaTypeMatchesPartial(const AM_MEDIA_TYPE* type, const AM_MEDIA_TYPE* partial);
bool MediaTypeIsPartial(const AM_MEDIA_TYPE* type);
// A task-memory copy of `text` for out-strings handed to the platform.
HRESULT GetWideStringCopy(const String& text, LPWSTR* copy);

// The type's VIDEOINFOHEADER, or null unless the format type says so and the block is large enough.
const VIDEOINFOHEADER* VideoInfoHeader(const AM_MEDIA_TYPE* type);

// The one type a pin offers that sends a file as bytes: MEDIATYPE_Stream of `subtype` without a format
// block, at position 0; VFW_S_NO_MORE_ITEMS after it.
HRESULT StreamMediaType(int position, const GUID& subtype, long sampleSize, AM_MEDIA_TYPE* type);

struct TMediaTypeDeleter {
    void operator()(AM_MEDIA_TYPE* type) const { DeleteMediaType(type); }
};
// A task-memory media type record that is deleted with its contents.
using TOwnedMediaType = std::unique_ptr<AM_MEDIA_TYPE, TMediaTypeDeleter>;

// A media type on the stack that frees its contents.
class TMFMediaType : public AM_MEDIA_TYPE {
public:
    TMFMediaType() { InitMediaType(this); }
    explicit TMFMediaType(const AM_MEDIA_TYPE& source) { CopyMediaType(this, &source); }
    ~TMFMediaType() { FreeMediaType(*this); }
    TMFMediaType(const TMFMediaType&) = delete;
    TMFMediaType& operator=(const TMFMediaType&) = delete;
};
