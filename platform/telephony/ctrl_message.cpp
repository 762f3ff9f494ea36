/*
 * Translates between the agent's JSON payloads and CtrlMessage, and picks the number and the
 * status out of the strings an event carries. Netstring framing happens outside, so each payload
 * here is one complete JSON text. Parsing reports failure through the message itself, not through
 * a separate result.
 */
#include "platform/telephony/ctrl_message.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

namespace velmora::telephony {

CtrlMessage parseCtrlMessage(const QByteArray& payload) {
  // Starts as Invalid; kind changes only once a message is accepted, so every early return with an
  // error stays Invalid.
  CtrlMessage message;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    message.error = QStringLiteral("kein JSON: %1").arg(parseError.errorString());
    return message;
  }
  if (!document.isObject()) {
    message.error = QStringLiteral("kein JSON-Objekt");
    return message;
  }
  const QJsonObject object = document.object();
  // A missing or non-boolean "event" reads as false and falls through to the response test.
  if (object.value(QLatin1String("event")).toBool()) {
    message.type = object.value(QLatin1String("type")).toString();
    if (message.type.isEmpty()) {
      message.error = QStringLiteral("Ereignis ohne Typ");
      return message;
    }
    message.kind = CtrlMessage::Kind::Event;
    message.peerUri = object.value(QLatin1String("peeruri")).toString();
    message.peerName = object.value(QLatin1String("peerdisplayname")).toString();
    message.callId = object.value(QLatin1String("id")).toString();
    message.param = object.value(QLatin1String("param")).toString();
    return message;
  }
  if (object.value(QLatin1String("response")).toBool()) {
    message.kind = CtrlMessage::Kind::Response;
    // An answer without a boolean "ok" counts as refused.
    message.ok = object.value(QLatin1String("ok")).toBool();
    message.data = object.value(QLatin1String("data")).toString();
    message.token = object.value(QLatin1String("token")).toString();
    return message;
  }
  message.error = QStringLiteral("weder Ereignis noch Antwort");
  return message;
}

QByteArray ctrlCommand(const QString& command, const QString& params, const QString& token) {
  // The token is what lets an answer be matched to its command, since the answer does not name the
  // command.
  QJsonObject object{{QStringLiteral("command"), command}, {QStringLiteral("token"), token}};
  if (!params.isEmpty()) object.insert(QStringLiteral("params"), params);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString numberFromSipUri(const QString& uri) {
  // The search is not anchored, which skips a display name or "<" before the scheme.
  static const QRegularExpression sipUser(QStringLiteral("sips?:([^@;>\\s]+)@"));
  const QRegularExpressionMatch match = sipUser.match(uri);
  if (!match.hasMatch()) return {};
  static const QRegularExpression dialable(QStringLiteral("^\\+?[0-9]+$"));
  const QString user = match.captured(1);
  // A user part such as "anonymous" is no number and gives an empty string.
  return dialable.match(user).hasMatch() ? user : QString();
}

int sipStatusOf(const QString& reason) {
  // The lookahead rejects longer digit runs: "4860" gives 0, as does "700", whose first digit is
  // out of range.
  static const QRegularExpression status(QStringLiteral("^\\s*([1-6][0-9][0-9])(?![0-9])"));
  const QRegularExpressionMatch match = status.match(reason);
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace velmora::telephony
