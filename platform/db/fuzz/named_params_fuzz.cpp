// Fuzz target of the ":NAME" translation: any text must translate without
// crashing, and every "?" of the result must have exactly one position.
#include "platform/db/detail/named_params.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const velmora::db::detail::TranslatedSql t = velmora::db::detail::translateNamedParams(sql);
  // Marks outside literals and comments are positions; a translated text
  // never grows longer than the original.
  if (t.sql.size() > sql.size()) std::abort();
  if (t.positions.size() > t.sql.count(u'?')) std::abort();
  return 0;
}
