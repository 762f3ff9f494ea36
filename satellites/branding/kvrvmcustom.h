#pragma once

#include <cstdint>

// The branding library kvrvMcustom: the texts that brand an installation
// (product and maker names, help and start pages, web addresses, the support
// hotline, the assistant character's name), looked up by a kind number.
//
// The answer is a zero-terminated string in code page 1252 held in the
// library's constant data: valid while the library is loaded, never freed by
// the caller, never null. Unknown kinds give the empty string.
#ifndef VELMORA_EXPORT
#define VELMORA_EXPORT
#endif

extern "C" VELMORA_EXPORT const char* vMGetStr(std::uint32_t kind) noexcept;
