#include "platform/mail/mail_account.h"

#include <QHostAddress>

namespace velmora::mail {

bool isLoopbackHost(const QString& host) {
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  QString bare = host;
  if (bare.startsWith(u'[') && bare.endsWith(u']')) bare = bare.mid(1, bare.size() - 2);
  const QHostAddress address(bare);
  return !address.isNull() && address.isLoopback();
}

}  // namespace velmora::mail
