// Fuzz target of the message reader: any bytes give a mail or MailError;
// no attachment name leaves its folder; a mail read can be written again and
// that message read back with as many attachments.
#include "platform/mail/mail_error.h"
#include "platform/mail/mime_message.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::mail;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  MailItem mail;
  try {
    mail = parseMimeMessage(bytes);
  } catch (const MailError&) {
    return 0;
  }
  for (const MailAttachment& attachment : mail.attachments) {
    check(!attachment.fileName.contains(u'/') && !attachment.fileName.contains(u'\\'));
    check(!attachment.fileName.startsWith(u'.') && !attachment.fileName.isEmpty());
  }
  check(parseMimeMessage(buildMimeMessage(mail, BccHeader::Write)).attachments.size() == mail.attachments.size());
  return 0;
}
