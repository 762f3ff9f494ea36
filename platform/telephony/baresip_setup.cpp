/*
 * Builds the texts the agent is started with, its arguments and the URI of an outgoing call. These
 * functions only return strings and keep no state; writing the two texts into the folder passed
 * with -f is left to the caller. The config text and the accounts text must come from the same
 * options, because an account without a domain points at the address the config listens on.
 */
#include "platform/telephony/baresip_setup.h"

#include <QRegularExpression>

namespace velmora::telephony {

namespace {
QString hostPort(const QString& host, quint16 port) { return QStringLiteral("%1:%2").arg(host).arg(port); }

// Account parameters end at ';' and '>', so such characters cannot reach
// the agent from outside.
QString cleaned(QString text) {
  // Whitespace goes too, line breaks included, so a value cannot start a second account line:
  // "ab;c d" becomes "abcd".
  text.remove(QRegularExpression(QStringLiteral("[;<>\"\\s]")));
  return text;
}
}  // namespace

QString baresipConfigText(const BaresipOptions& options) {
  QStringList lines{
      QStringLiteral("poll_method epoll"),
      QStringLiteral("sip_listen ") + hostPort(options.listenAddress, options.sipPort),
      QStringLiteral("net_interface ") + options.listenAddress,
      QStringLiteral("call_max_calls %1").arg(options.maxCalls),
      QStringLiteral("audio_player alsa,null"),
      QStringLiteral("audio_source alsa,null"),
      QStringLiteral("audio_alert alsa,null"),
      QStringLiteral("module_path /usr/lib/baresip/modules"),
      QStringLiteral("module g711.so"),
      QStringLiteral("module alsa.so"),
      QStringLiteral("module_app account.so"),
      QStringLiteral("module_app menu.so"),
      QStringLiteral("module_app ctrl_tcp.so"),
      QStringLiteral("ctrl_tcp_listen ") + hostPort(options.listenAddress, options.controlPort),
  };
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString baresipAccountsText(const SipAccount& account, const BaresipOptions& options) {
  const QString domain =
      account.domain.isEmpty() ? hostPort(options.listenAddress, options.sipPort) : cleaned(account.domain);
  QString line = QStringLiteral("<sip:%1@%2>").arg(cleaned(account.user), domain);
  if (!account.password.isEmpty()) line += QStringLiteral(";auth_pass=") + cleaned(account.password);
  if (!account.registerAtDomain) line += QStringLiteral(";regint=0");
  line += QStringLiteral(";answermode=manual");
  return line + QLatin1Char('\n');
}

QStringList baresipArguments(const QString& configFolder) { return {QStringLiteral("-f"), configFolder}; }

QString dialTarget(const QString& number, const SipAccount& account, const BaresipOptions& options) {
  const QString trimmed = number.trimmed();
  if (trimmed.startsWith(QLatin1String("sip:")) || trimmed.startsWith(QLatin1String("sips:"))) return trimmed;
  QString digits;
  // A plus counts only while nothing has been collected yet: "+49 (30) 12" gives "+493012", "0+1"
  // gives "01".
  for (QChar c : trimmed)
    if (c.isDigit() || (c == QLatin1Char('+') && digits.isEmpty())) digits.append(c);
  // Text such as "abc" leaves nothing to dial; the empty result tells the caller so.
  if (digits.isEmpty()) return {};
  const QString domain = options.dialDomain.isEmpty() ? account.domain : options.dialDomain;
  return QStringLiteral("sip:%1@%2").arg(digits, domain);
}

}  // namespace velmora::telephony
