// Fuzz target of the tree text parser. Whatever the bytes (read as the
// scheme file is, in the Windows code page), every node has a text that is
// neither empty nor begins with a tab and holds no line break, the first
// node is at the top level and each node is at most one level below the
// one before; the nodes written back as text parse to the same nodes.
#include "desk/hierarchy/tree_text.h"
#include "platform/text/cp1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

QString written(const QList<velmora::desk::TreeLine>& nodes) {
  QString text;
  for (const velmora::desk::TreeLine& node : nodes)
    text += QString(node.level, QLatin1Char('\t')) + node.text + QStringLiteral("\r\n");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QList<velmora::desk::TreeLine> nodes = velmora::desk::parseTreeText(velmora::text::fromCp1252(bytes));
  int previous = -1;
  for (const velmora::desk::TreeLine& node : nodes) {
    check(!node.text.isEmpty() && node.text.front() != QLatin1Char('\t'));
    check(!node.text.contains(QLatin1Char('\n')) && !node.text.contains(QLatin1Char('\r')));
    check(node.level >= 0 && node.level <= previous + 1);
    previous = node.level;
  }
  const QList<velmora::desk::TreeLine> again = velmora::desk::parseTreeText(written(nodes));
  check(again.size() == nodes.size());
  for (qsizetype i = 0; i < nodes.size(); ++i)
    check(again.at(i).level == nodes.at(i).level && again.at(i).text == nodes.at(i).text);
  return 0;
}
