#pragma once
// The root of the class tree. ClassName gives the class's own name (as the object's dynamic type),
// which messages and streamed state use.
#include "rtl/String.h"

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    virtual String ClassName() const;
};

// Objects that copy their state from one another through Assign. A class that knows how to take
// another's state overrides Assign; one that knows how to give its state overrides AssignTo.
class TPersistent : public TObject {
public:
    virtual void Assign(TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest);

private:
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

// The demangled name of a type without its namespace: "TfrmMainForm".
String DemangledClassName(const char* mangledName);
