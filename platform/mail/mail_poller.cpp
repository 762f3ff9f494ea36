#include "platform/mail/mail_poller.h"

#include "platform/mail/mail_error.h"

namespace velmora::mail {

MailPoller::MailPoller(MailClient& client, MailFolder folder, QObject* parent)
    : QObject(parent), client_(client), folder_(std::move(folder)) {
  connect(&timer_, &QTimer::timeout, this, &MailPoller::pollNow);
}

void MailPoller::start(int intervalSeconds) { timer_.start(std::max(1, intervalSeconds) * 1000); }

void MailPoller::stop() { timer_.stop(); }

bool MailPoller::pollNow() {
  FolderState state;
  try {
    state = client_.folderState(folder_);
  } catch (const MailError& error) {
    Q_EMIT pollFailed(error.message());
    return false;
  }
  const bool grown =
      last_ && (state.uidValidity != last_->uidValidity ? state.messages > 0 : state.uidNext > last_->uidNext);
  last_ = state;
  if (grown) Q_EMIT newMail();
  return grown;
}

}  // namespace velmora::mail
