// Fuzz target of the IMAP answer parsers and the mailbox name codec: any
// bytes give values or MailError, never a crash; a name that is encoded and
// decoded comes back unchanged; a parsed mail identifier, written and read
// again, names the same mail.
#include "platform/mail/imap_syntax.h"
#include "platform/mail/mail_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

template <typename Parse>
void tolerate(Parse parse) {
  try {
    parse();
  } catch (const velmora::mail::MailError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::mail;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  tolerate([&] { parseListResponse(bytes); });
  tolerate([&] { parseStatusResponse(bytes); });
  tolerate([&] { parseSearchResponse(bytes); });
  tolerate([&] { parseFetchResponse(bytes); });
  parseInternalDate(bytes);
  decodeMailboxName(bytes);

  const QString text = QString::fromUtf8(bytes);
  check(decodeMailboxName(encodeMailboxName(text)) == text);
  if (const auto id = parseItemId(text)) {
    const auto again = parseItemId(formatItemId(*id));
    check(again && again->mailbox == id->mailbox && again->uidValidity == id->uidValidity && again->uid == id->uid);
  }
  return 0;
}
