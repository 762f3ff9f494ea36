#pragma once

#include <cstdint>

// The four functions of libDupscan.so, bound by name. Strings are
// zero-terminated cp1252 texts owned by the caller. The connection record
// belongs to the caller from CreateConnectionInfo until CloseConnectionInfo.
// Closing gives the record's attachment back to the library's pool of
// private connections, with the candidate statement still prepared on it,
// so that the next record on the same tenant opens without attaching or
// preparing again; the pool closes its idle attachments when the
// application object ends.
// Results of the checks: 0 error, 1 keep (user), 2 discard, 3 no duplicate,
// 4 keep (stored decision to accept all). None of them throws: a failure is
// the result 0 (or a null record).
extern "C" {

typedef struct TDubConnectionInfo TDubConnectionInfo;

TDubConnectionInfo* CreateConnectionInfo(const char* databaseName) noexcept;
unsigned char CheckDublette(TDubConnectionInfo* info, const char* firma, const char* firma2, const char* strasse,
                            const char* plz, const char* ort) noexcept;
unsigned char CheckDubletteEx(TDubConnectionInfo* info, const char* firma, const char* firma2, const char* strasse,
                              const char* plz, const char* ort, std::int32_t threshold, std::int32_t showAll) noexcept;
void CloseConnectionInfo(TDubConnectionInfo* info) noexcept;
}
