#pragma once
// The loopback servers of the tests write "<port>" (and maybe more) to a file whose name a CTest
// fixture puts in an environment variable.
#include <cstdio>
#include <cstdlib>

namespace testing_support {

// The first number in the file named by `variable`; 0 when the variable or the file is missing.
inline int ReadPortFile(const wchar_t* variable)
{
    int port = 0;
    const wchar_t* fileName = _wgetenv(variable);
    if (!fileName)
        return 0;
    if (FILE* file = _wfopen(fileName, L"r")) {
        if (std::fscanf(file, "%d", &port) != 1)
            port = 0;
        std::fclose(file);
    }
    return port;
}

}  // namespace testing_support
