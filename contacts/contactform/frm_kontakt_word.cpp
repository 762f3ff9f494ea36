// The body of a contact in the word processor, and its way back.
#include "contacts/contactform/frm_kontakt.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/statement.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

namespace velmora::contacts {

void Tfrm_kontakt::btn_wordopenClick() {
  if (!context_.openInWordProcessor || !context_.data) return;
  std::optional<ui::WaitCursor> wait(std::in_place);
  try {
    // RTF, so that the word processor saves it back in a form the contact can read.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/word");
    QDir().mkpath(folder);
    QTemporaryFile file(folder + QStringLiteral("/lstWordExpXXXXXX.rtf"));
    file.setAutoRemove(false);
    if (!file.open()) throw std::runtime_error(file.errorString().toStdString());
    file.write(richtext::storedTextOf(*kontakt_edit->document()));
    file.close();
    if (!wordFile_.isEmpty()) wordWatcher_->removePath(wordFile_);
    wordFile_ = file.fileName();
    wordContactId_ = kontaktId_;
    wordWatcher_->addPath(wordFile_);
    const bool opened = context_.openInWordProcessor(wordFile_);
    wait.reset();
    if (!opened) ui::showMessage(ui::translate("MS Word kann nicht gestartet werden. (OLE Server disconnected)"));
  } catch (const std::exception& e) {
    wait.reset();
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.btn_wordopenClick"));
    ui::messageBox(ui::MessageKind::Error, QString(),
                   ui::translate("Das Dokument konnte nicht geöffnet werden (Windowsfehler)."), ui::Button::Ok);
  }
}

void Tfrm_kontakt::wordFileSaved(const QString& path) {
  // Editors save by replacing the file: watch the new one.
  if (QFileInfo::exists(path) && !wordWatcher_->files().contains(path)) wordWatcher_->addPath(path);
  if (path != wordFile_) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray saved = file.readAll();
  if (saved.isEmpty()) return;  // still being written
  dataset::Dataset& kontakt = *context_.data->KONTAKT;
  const bool editingIt =
      currentPage() == EditPage && kontaktId_ == wordContactId_ && kontakt.State() != dataset::DatasetState::dsBrowse;
  if (editingIt) {
    richtext::loadStoredText(saved, *kontakt_edit->document());
    kontakt_edit->document()->setModified(true);
    return;
  }
  try {
    QTextDocument body;
    richtext::loadStoredText(saved, body);
    db::Statement update(*kontakt.transaction(),
                         QStringLiteral("update KONTAKT set KONTAKTINHALT = ?, UPDATED = current_date "
                                        "where KONTAKT_ID = ?"));
    update.setParam(0, richtext::storedTextOf(body));
    update.setParam(1, wordContactId_);
    update.execute();
    if (kontakt.State() == dataset::DatasetState::dsBrowse) {
      kontakt.Refresh();
      showBody();
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.wordFileSaved"));
    ui::showMessage(ui::translate("Die Änderungen aus der Textverarbeitung konnten nicht gespeichert werden."));
  }
}

}  // namespace velmora::contacts
