// Fuzz target of the tagged configuration parser: any bytes as a file, then
// statements, the written text and a parse of that text. Besides not
// crashing, the input taken as a value must come back unchanged from its key
// line.
#include "core/config/zxml_error.h"
#include "core/config/zxml_file.h"
#include "core/config/zxml_keyline.h"
#include "core/config/zxml_script.h"
#include "platform/text/cp1252.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace velmora::core;

namespace {

void checkValueRoundTrip(const QString& value) {
  if (zxmlLineValue(zxmlKeyLine(QStringLiteral("k"), value)) != value) std::abort();
}

void exerciseStatements(TzeltoXMLscript& script, const QStringList& lines) {
  for (qsizetype i = 0; i < lines.size() && i < 8; ++i) {
    try {
      script.Execute(lines[i]);
      script.Execute(QStringLiteral("GUI\\") + lines[i] + u'=');
    } catch (const ZxmlError&) {
    }
  }
  script.FindSection(QStringLiteral("*"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  checkValueRoundTrip(velmora::text::fromCp1252(bytes));
  checkValueRoundTrip(QString::fromUtf8(bytes));

  TzeltoXMLscript script;
  script.SourceCode = zxmlLinesFromBytes(bytes);
  try {
    script.Parse();
  } catch (const ZxmlError&) {
  }
  exerciseStatements(script, script.SourceCode);

  const QStringList written = script.BuildText();
  TzeltoXMLscript again;
  again.SourceCode = zxmlLinesFromBytes(zxmlBytesFromLines(written));
  try {
    again.Parse();
  } catch (const ZxmlError&) {
  }
  (void)again.BuildText();
  return 0;
}
