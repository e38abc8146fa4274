#pragma once
// Splits a URL into its parts, by our own rules (ParseUrl) or through WinINet (CrackUrl), and asks
// a web server for one reply header of a URL. The download component makes one for each question.
#include "rtl/Event.h"
#include "rtl/Object.h"
#include "rtl/String.h"

#include <windows.h>

using TUrlErrorEvent = TEvent<void(TObject* sender, int errorCode, const String& text)>;

class TUrl : public TObject {
public:
    explicit TUrl(const String& url = String());

    void ParseUrl(const String& url);
    // The URL (with the trailing-slash rule applied) when WinINet could split it, else empty.
    String CrackUrl(const String& url, DWORD flags);
    String QueryUrlInfo(const String& url, DWORD queryCode);
    bool IsUrlValid(const String& url);  // the server answers 200 or 401

    String Document, Protocol, Url;
    int Port = 80;
    String Path, Host, ExtraInfo, UserName, Password, Fragment;
    TUrlErrorEvent OnError;
    String Parameters;

private:
    void Clear();
    void ReportError(DWORD code);
    void SplitPathPart(String text);
};

// A URL whose last segment has no dot (or that has no dot at all) gets a trailing "/".
String WithTrailingSlash(const String& url);
