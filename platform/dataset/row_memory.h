#pragma once

#include <cstddef>

namespace velmora::dataset {

// The heap memory a closed dataset gives back that the process keeps for the
// next fetch instead of returning it to the system.
inline constexpr std::size_t kKeptRowMemory = std::size_t(256) << 20;

// Keeps up to kKeptRowMemory of freed heap memory in the process. A dataset
// of 100 000 rows holds about 150 MB in small blocks; handed back to the
// system when it closes, every page of it has to be faulted in (and zeroed)
// again by the next large fetch, which then takes a third longer. Called
// once at the start of a program, before its datasets open.
void keepFreedRowMemory();

}  // namespace velmora::dataset
