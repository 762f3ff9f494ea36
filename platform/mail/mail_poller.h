#pragma once

#include "platform/mail/mail_client.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace velmora::mail {

// Watches one folder for new mail by asking for its state at an interval
// (IMAP without IDLE offers no push). The first poll takes the state as it
// is; each later poll that finds a larger next UID or a rebuilt folder
// reports new mail. Runs in the thread of the client.
class MailPoller : public QObject {
  Q_OBJECT

 public:
  MailPoller(MailClient& client, MailFolder folder, QObject* parent = nullptr);

  void start(int intervalSeconds);
  void stop();

  // One poll now; true when new mail came in since the poll before.
  bool pollNow();

 Q_SIGNALS:
  void newMail();
  // The server could not be asked; polling goes on.
  void pollFailed(const QString& message);

 private:
  MailClient& client_;
  MailFolder folder_;
  std::optional<FolderState> last_;
  QTimer timer_;
};

}  // namespace velmora::mail
