#pragma once
// The root of every exception the runtime, the toolkit and the programs raise. The message is wide
// text (shown in message boxes as it stands); what() gives the same text in UTF-8 for logs and tests.
#include "rtl/String.h"

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(String message);

    const String& Message() const noexcept { return m_message; }
    void SetMessage(String message);
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    String m_message;
    std::string m_utf8;
};

// Raised by Abort to leave an operation quietly: the application's handler shows no message for it.
class EAbort : public Exception { public: using Exception::Exception; };
class EConvertError : public Exception { public: using Exception::Exception; };
class EInvalidOperation : public Exception { public: using Exception::Exception; };
class EInvalidOp : public Exception { public: using Exception::Exception; };
class EInvalidPointer : public Exception { public: using Exception::Exception; };
class EOutOfMemory : public Exception { public: using Exception::Exception; };
class EListError : public Exception { public: using Exception::Exception; };
class EStringListError : public EListError { public: using EListError::EListError; };
class EStreamError : public Exception { public: using Exception::Exception; };
class EReadError : public EStreamError { public: using EStreamError::EStreamError; };
class EWriteError : public EStreamError { public: using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { public: using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { public: using EStreamError::EStreamError; };
// A picture that cannot be read: raised by the toolkit's graphics and by the portable image codecs.
class EInvalidGraphic : public Exception { public: using Exception::Exception; };

[[noreturn]] void Abort();
