#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::telephony {

// One message of the user agent's control connection (a netstring payload
// holding a JSON object): an event about a call, or the answer to a command.
struct CtrlMessage {
  enum class Kind { Invalid, Event, Response };
  Kind kind = Kind::Invalid;
  // Event: its type ("CALL_INCOMING", "CALL_RINGING", "CALL_ESTABLISHED",
  // "CALL_CLOSED", ...), the far end's URI and display name, the call id and
  // the free parameter (for CALL_CLOSED the reason, e.g. "486 Busy Here").
  QString type;
  QString peerUri;
  QString peerName;
  QString callId;
  QString param;
  // Response: whether the command worked, its text and the token it echoes.
  bool ok = false;
  QString data;
  QString token;
  // Invalid: why.
  QString error;
};

CtrlMessage parseCtrlMessage(const QByteArray& payload);

// A command as the control connection takes it (the JSON payload, not yet
// framed).
QByteArray ctrlCommand(const QString& command, const QString& params, const QString& token);

// The telephone number in a SIP URI: the user part of
// "sip:4930111222@127.0.0.1:5071" (also inside "<...>" or with a display
// name before it), kept when it is a dialable number (digits, optionally a
// leading "+"), otherwise empty.
QString numberFromSipUri(const QString& uri);

// The SIP status code at the start of a CALL_CLOSED reason ("486 Busy Here"
// gives 486), 0 when the reason does not start with one.
int sipStatusOf(const QString& reason);

}  // namespace velmora::telephony
