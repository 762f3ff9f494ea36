#pragma once

// The address-format library kvrIntAddrFmt4: the dialog in which the user
// keeps, per country, the address layout and the salutations of letters.
//
// ShowIntAddrFmtDialog4 opens the tenant `DatabaseName` (a file or
// "host:path") as `UserName` with `Password`, shows the dialog modally and
// returns when it is closed. The strings are zero-terminated cp1252 text
// owned by the caller; null counts as empty. A tenant that cannot be opened
// is reported to the user in an error box; nothing crosses the boundary.
// Without a running Qt application the call makes one for its duration.
#ifndef VELMORA_EXPORT
#define VELMORA_EXPORT
#endif

extern "C" VELMORA_EXPORT void ShowIntAddrFmtDialog4(const char* DatabaseName, const char* UserName,
                                                     const char* Password) noexcept;
