#pragma once

#include <QString>

#include <vector>

namespace velmora::mail {

// What a folder holds.
enum class FolderItemType { Mail = 0, Appointment = 1 };

// One folder of the folder tree. The top level are the stores (the mail
// account, the calendar), each with its folders below.
struct MailFolder {
  QString name;     // the name shown
  QString entryId;  // the folder on its server (for mail, the mailbox name on the wire)
  QString storeId;  // the account
  FolderItemType defaultItemType = FolderItemType::Mail;
  // False for a node of the hierarchy that holds no items itself (a store,
  // or a mailbox the server marks as not selectable).
  bool selectable = true;
  std::vector<MailFolder> folders;
};

// The folders a mail account always has, and the calendar when one is set up.
enum class DefaultFolder { Inbox, Outbox, SentMail, Calendar };

}  // namespace velmora::mail
