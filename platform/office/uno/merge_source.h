#pragma once

// The data source that merge fields name. Until a merge they show their
// column's name; a merge registers its data file under this name, as this
// table, for its own duration.
namespace velmora::office::merge_source {

inline constexpr const char* name = "Serienbrief";
inline constexpr const char* table = "Daten";

}  // namespace velmora::office::merge_source
