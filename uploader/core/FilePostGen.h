#pragma once
// A multipart/form-data request body from text fields and files, with its content-type header line.
// The body is sized before it is filled and each file is read straight into it, so a large upload
// is held in memory once.
#include "rtl/Object.h"
#include "rtl/String.h"

#include <string>

class TStrings;

class TFilePostGen : public TObject {
public:
    // Both lists hold name=value lines (for files the value is a path); either may be null.
    // Raises EFOpenError when a named file cannot be read; the body is then left empty.
    void Build(const TStrings* fields, const TStrings* files);

    const std::string& Body() const { return m_body; }
    std::string TakeBody() { return std::move(m_body); }  // hands the bytes over without a copy
    const String& ContentTypeHeader() const { return m_contentTypeHeader; }

    static const char kBoundary[];

private:
    std::string m_body;
    String m_contentTypeHeader;
};
