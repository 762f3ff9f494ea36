// The documents of a contact and of the address, kept in the document store.
#include "contacts/contactform/frm_kontakt.h"
#include "contacts/docstore/velm_document.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/rights/withheld_controls.h"
#include "database/storedproc/stored_procedures.h"
#include "database/strings/direct_mru.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmora::contacts {

namespace {

// The document store's rows hold their DOCID in the item's data.
int docIdOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, Qt::UserRole).value<TvelmDocumentInfo>().DOCID : -1;
}

}  // namespace

void Tfrm_kontakt::listDocuments() {
  doc_list->clear();
  if (context_.documents) {
    context_.documents->ListView = doc_list;
    context_.documents->ListDocumentsOf(kontaktId_);
  }
  const int count = doc_list->topLevelItemCount();
  edit_tabs->setTabText(1, count > 0 ? QString::number(count) + QLatin1Char(' ') + ui::translate("Dokumente")
                                     : ui::translate("Dokumente"));
  updateDocumentButtons();
}

void Tfrm_kontakt::updateDocumentButtons() {
  const bool selected = doc_list->currentItem() != nullptr;
  database::setEnabledUnlessWithheld(btn_docopen, selected);
  database::setEnabledUnlessWithheld(btn_docdel, selected);
  database::setEnabledUnlessWithheld(Button1, context_.documents != nullptr);
}

void Tfrm_kontakt::Button1Click() {
  if (!context_.documents) return;
  if (context_.suppressFolderSweep) context_.suppressFolderSweep(true);
  context_.documents->ID2 = kontaktId_;
  context_.documents->ID3 = currentAdressId();
  const bool added = context_.documents->AddWithDialog();
  listDocuments();
  if (context_.suppressFolderSweep) context_.suppressFolderSweep(false);
  if (!added) return;
  // A contact that holds only documents says so.
  if (konaktart->currentText().trimmed().isEmpty()) konaktart->setCurrentText(ui::translate("Dokument(e)"));
  if (kontakt_edit->document()->isEmpty())
    kontakt_edit->setPlainText(ui::translate("Diesem Kontakt wurden Dokumente hinterlegt."));
}

void Tfrm_kontakt::btn_docopenClick() {
  const int docId = docIdOf(doc_list->currentItem());
  if (!context_.documents || docId < 0) return;
  // Held off until the form closes: the user edits the copy meanwhile.
  if (context_.suppressFolderSweep) context_.suppressFolderSweep(true);
  context_.documents->OverWriteFile = false;
  context_.documents->ExtractToWordDocPath(docId);  // an existing copy is the working copy
  if (!context_.documents->ShellOpen()) ui::showMessage(ui::translate("Das Dokument konnte nicht geöffnet werden."));
}

void Tfrm_kontakt::btn_docdelClick() {
  QTreeWidgetItem* item = doc_list->currentItem();
  const int docId = docIdOf(item);
  if (docId < 0 || !context_.procedures) return;
  const QString question = ui::translate("Möchten Sie das Dokument \"%s\" wirklich löschen?");
  if (!ui::confirm(QString(question).replace(QStringLiteral("%s"), item->text(0)))) return;
  context_.procedures->sp_velmdoc_delete(docId);
  listDocuments();
}

void Tfrm_kontakt::Button2Click() {
  if (!context_.documents) return;
  if (!context_.documents->WriteBackDocuments()) {
    if (context_.assistantSays)
      context_.assistantSays(QStringLiteral("Sad"),
                             ui::translate("Es liegen keine Dokumente vor, die aktualisiert werden müssen."));
    return;
  }
  const QStringList kept = context_.documents->KeptFiles();
  if (!kept.isEmpty())
    ui::showMessage(ui::translate("Diese Dokumente wurden nicht zurückgeschrieben und bleiben im Dokumentenordner:") +
                    QStringLiteral("\n") + kept.join(QLatin1Char('\n')));
  if (currentPage() == EditPage) listDocuments();
}

void Tfrm_kontakt::ShowAddressDocuments(bool on) {
  // The documents under their contacts in the grid.
  for (int i = 0; i < cxGrid1->topLevelItemCount(); ++i) qDeleteAll(cxGrid1->topLevelItem(i)->takeChildren());
  if (!on || !context_.data || !context_.data->KONTAKT->Active() || context_.data->KONTAKT->IsEmpty()) return;
  try {
    db::Statement query(*context_.data->KONTAKT->transaction(),
                        QStringLiteral("select E.DOCID, E.DESCR, E.ID2 from VELMDOCS E left outer join KONTAKT K on "
                                       "(K.KONTAKT_ID = E.ID2) where E.ID2 > 0 and K.ADRESS_ID = ? order by E.ID2"));
    query.setParam(0, currentAdressId());
    db::Cursor cursor = query.openCursor();
    QHash<int, QTreeWidgetItem*> contacts;
    for (int i = 0; i < cxGrid1->topLevelItemCount(); ++i) {
      QTreeWidgetItem* contact = cxGrid1->topLevelItem(i);
      contacts.insert(contact->text(cxGrid1->columnCount() - 1).toInt(), contact);
    }
    while (cursor.fetch()) {
      QTreeWidgetItem* contact = contacts.value(cursor.value(2).toInt());
      if (!contact) continue;
      auto* document = new QTreeWidgetItem(contact);
      document->setText(1, cursor.value(1).toString());
      TvelmDocumentInfo info;
      info.DOCID = cursor.value(0).toInt();
      info.Descr = cursor.value(1).toString();
      document->setData(0, Qt::UserRole, QVariant::fromValue(info));
    }
  } catch (const std::exception& e) {
    ui::showMessage(ui::translate("Fehler beim laden der Dokumente ") + QStringLiteral(":") +
                    QString::fromUtf8(e.what()));
  }
}

}  // namespace velmora::contacts
