#include "platform/mail/mail_item.h"

#include "platform/mail/mail_error.h"
#include "platform/mail/mime_message.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStringList>

namespace velmora::mail {
namespace {

QString joined(const std::vector<MailAddress>& list) {
  QStringList texts;
  for (const MailAddress& address : list) texts.append(address.address);
  return texts.join(QStringLiteral("; "));
}

}  // namespace

QString MailAddress::text() const {
  if (name.isEmpty()) return address;
  return name + QStringLiteral(" <") + address + u'>';
}

void MailAttachment::saveAsFile(const QString& path) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
    throw MailError(
        MailErrorKind::File,
        QStringLiteral("Die Anlage konnte nicht als \"%1\" gespeichert werden: %2").arg(path, file.errorString()));
}

void MailItem::addRecipient(const QString& nameOrAddress) {
  const std::vector<MailAddress> found = parseAddressList(nameOrAddress);
  if (found.empty())
    throw MailError(MailErrorKind::Rejected,
                    QStringLiteral("\"%1\" ist keine gültige E-Mail-Adresse.").arg(nameOrAddress));
  recipients.insert(recipients.end(), found.begin(), found.end());
}

void MailItem::addAttachment(const QString& path, const QString& displayName) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw MailError(MailErrorKind::File,
                    QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
  MailAttachment attachment;
  attachment.content = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw MailError(MailErrorKind::File,
                    QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
  attachment.fileName = plainFileName(displayName.isEmpty() ? QFileInfo(path).fileName() : displayName);
  attachment.mimeType = QMimeDatabase().mimeTypeForFile(path).name().toLatin1();
  attachments.push_back(std::move(attachment));
}

QString MailItem::ccText() const { return joined(cc); }

QString MailItem::bccText() const { return joined(bcc); }

}  // namespace velmora::mail
