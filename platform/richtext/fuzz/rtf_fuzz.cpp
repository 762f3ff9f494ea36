// Fuzz target of the RTF reader and writer. Any bytes are read without a
// crash, and only text that does not start as RTF is refused. The RTF the
// writer makes of what was read reads back to the same plain text, and
// writing that document again gives the same RTF: the writer's output is a
// fixed point of reading and writing, so nothing that one of them does is
// lost or changed by the other.
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void ensureApplication() {
  static int argc = 1;
  static char name[] = "rtf_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ensureApplication();
  using namespace velmora::richtext;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const RtfReadResult first = readRtf(bytes);
  check(first.error.has_value() == !isRtf(bytes));
  if (!first.document) return 0;
  const QByteArray written = writeRtf(*first.document);
  const RtfReadResult second = readRtf(written);
  check(second.document != nullptr);
  check(plainText(*second.document) == plainText(*first.document));
  check(writeRtf(*second.document) == written);
  return 0;
}
