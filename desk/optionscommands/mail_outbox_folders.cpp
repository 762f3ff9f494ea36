/*
 * Builds the list of mail folders for the options dialog in one synchronous pass: it loads the
 * stored account, logs on with a client that lives only for this call, flattens the folder tree
 * and logs off.
 */
#include "desk/optionscommands/mail_outbox_folders.h"

#include "core/log/velmconsole.h"
#include "core/options/mail_account_settings.h"
#include "platform/mail/imap_mail_client.h"

#include <exception>
#include <optional>

namespace velmora::desk {

namespace {

void collect(const std::vector<mail::MailFolder>& folders, std::vector<core::optionsdialog::OutlookFolder>& into) {
  for (const mail::MailFolder& folder : folders) {
    // The test decides only about this folder. Subfolders are visited either way, so a mail folder
    // below a parent that cannot be selected is still listed.
    if (folder.selectable && folder.defaultItemType == mail::FolderItemType::Mail)
      into.push_back({folder.name, folder.entryId, folder.storeId});
    collect(folder.folders, into);
  }
}

}  // namespace

std::vector<core::optionsdialog::OutlookFolder> mailOutboxFolders() {
  const mail::MailAccount account = core::loadMailAccount();
  if (!account.isConfigured()) return {};
  std::vector<core::optionsdialog::OutlookFolder> result;
  try {
    mail::ImapMailClient client(account, std::nullopt);
    client.logOn();
    collect(client.folders(), result);
    client.logOff();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqd_options2.msoutlookstdfolderClick"));
    // A failure at any step, even at logOff after the folders were read, drops what was collected,
    // so callers never get a partial list.
    return {};
  }
  return result;
}

}  // namespace velmora::desk
