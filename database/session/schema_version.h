#pragma once

#include <optional>

namespace velmora::db {
class Transaction;
}

// The schema version of a tenant (KVRKEY.VERSIONINFO) and what this build
// does with it: it opens exactly version 3901.
namespace velmora::database {

inline constexpr int kCurrentSchemaVersion = 3901;

enum class SchemaState {
  NeedsUpdate,  // 3900 or lower: the update script must run first
  Current,      // 3901
  Newer,        // 3902 or higher: made by a newer program
  Unreadable,   // no row, no number, or the table cannot be read
};

// The version number of the first row; nothing when it cannot be read or is
// no whole number.
std::optional<int> readSchemaVersion(db::Transaction& transaction);

SchemaState classifySchemaVersion(std::optional<int> version);

}  // namespace velmora::database
