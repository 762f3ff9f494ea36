// Fuzz target of the model file readers. A file is read whole or not at
// all: on an error the structure keeps exactly what it held; what is read
// names its tables and fields only with identifiers, and every link joins
// two of its tables.
#include "platform/querybuilder/model_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace velmora::querybuilder;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Structure s;
  s.addTable({QStringLiteral("KEEP"), {}, {}, {}});
  if (readSelectionModel(bytes, s)) {
    check(s.tables().size() == 1 && s.links().empty());
  } else {
    for (const Table& t : s.tables()) {
      check(isRegularIdentifier(t.name) && isRegularIdentifier(t.alias));
      for (const Field& f : t.fields) check(isRegularIdentifier(f.name) && !f.label.isEmpty());
    }
    for (const Link& l : s.links()) check(s.table(l.fromAlias) && s.table(l.toAlias));
  }
  Structure ops;
  if (readOperatorDefinitions(bytes, ops)) {
    check(ops.operators().empty());
  } else {
    for (const OperatorDef& op : ops.operators()) check(ops.findOperator(op.name) != nullptr);
  }
  return 0;
}
