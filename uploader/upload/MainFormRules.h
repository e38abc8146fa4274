#pragma once
// The main form's rules that need no window: the upload modes and their settings prefix, the
// category rows with their codes, and the checks an upload must pass, in their order. Portable.
#include "rtl/String.h"

#include <cstdint>
#include <functional>
#include <vector>

// True for the modes the program can upload in: 0 video, 1 photo.
bool IsKnownUploadMode(std::uint8_t mode);
// "Youtube." for video, "Photo." for photo, empty otherwise: each mode remembers its own account.
String ModePrefix(std::uint8_t mode);

struct TCategoryRow {
    const wchar_t* Code;
    const wchar_t* Name;  // as shown, trailing blanks included
};
const std::vector<TCategoryRow>& CategoryRows();
// The row of a code, compared without regard to case; -1 when no row has it.
int CategoryRowOf(const String& code);
// The code of a row; empty for a row outside the list.
String CategoryCodeAt(int row);
// The row shown when the job names no known category ("People & Blogs").
inline constexpr int kDefaultCategoryRow = 10;

struct TUploadFields {
    bool VideoMode = true;
    String UserName;
    String Password;
    String Title;
    String FileName;
    int CategoryRow = -1;
};
// The [AppRes] key of the first check that fails, in order: account, password (video only), title,
// file, category; empty when every check passes.
String FirstFailedCheck(const TUploadFields& fields, const std::function<bool(const String&)>& fileExists);
