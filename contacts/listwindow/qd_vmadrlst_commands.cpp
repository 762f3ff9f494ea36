/*
 * Carries out the command words of the address list window. ExecuteCommand() turns a word into a
 * call of one handler, and the handlers work on two models: activeModel() for what belongs to the
 * current tab (footer, filter, saving, exporting, printing), model_ for what belongs to the list
 * itself. shown_ is the list's table and may be empty, so handlers that need it test it first.
 * Dialogs, locking and campaigns are reached through the functions in services_, which may be
 * unset. Two commands can end the window with done(), whose result code tells the caller what
 * comes next.
 */
#include "contacts/listwindow/captioned_grid_model.h"
#include "contacts/listwindow/list_rules.h"
#include "contacts/listwindow/qd_vmadrlst.h"
#include "core/log/velmconsole.h"
#include "platform/grid/views/grid_card_view.h"
#include "platform/grid/views/grid_column_chooser.h"
#include "platform/grid/views/grid_table_view.h"
#include "platform/ui/message_service.h"
#include "platform/ui/wait_cursor.h"

#include <QFile>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTabWidget>

namespace velmora::contacts {

namespace {

const QString kListFilter = QStringLiteral("Listenansicht|*.LST");

void notAvailable() { ui::showMessage(QStringLiteral("Diese Funktion ist in der Adressliste nicht verfügbar.")); }

}  // namespace

// True means the word is known here, not that the command succeeded: SAVELIST with a cancelled
// file dialog also gives true. Words are compared exactly, case included.
bool TQD_VMADRLST::ExecuteCommand(const QString& word) {
  using Handler = void (TQD_VMADRLST::*)();
  static const QHash<QString, Handler> handlers = {
      {QStringLiteral("SAVELIST"), &TQD_VMADRLST::saveListFile},
      {QStringLiteral("OPENLIST"), &TQD_VMADRLST::openListFile},
      {QStringLiteral("FOOTS"), &TQD_VMADRLST::toggleFooter},
      {QStringLiteral("ADDFIELDS"), &TQD_VMADRLST::editColumns},
      {QStringLiteral("FULLSCR"), &TQD_VMADRLST::ToggleFullScreen},
      {QStringLiteral("FILTER"), &TQD_VMADRLST::editFilter},
      {QStringLiteral("PRINT"), &TQD_VMADRLST::PrintViaExcel},
      {QStringLiteral("EDITSEL"), &TQD_VMADRLST::editSelection},
      {QStringLiteral("TELAKT"), &TQD_VMADRLST::runCampaign},
      {QStringLiteral("MARKT"), &TQD_VMADRLST::showSuitability},
      {QStringLiteral("DESK"), &TQD_VMADRLST::showInDesk},
  };
  try {
    if (const auto found = handlers.constFind(word); found != handlers.constEnd()) {
      (this->*(*found))();
      return true;
    }
    if (word == u"CARD" || word == u"BACK") {
      showCard(word == u"CARD");
      return true;
    }
    if (word == u"DEAKTIV" || word == u"AKTIV") {
      setLock(word == u"DEAKTIV" ? 1 : 0);
      return true;
    }
    static const QHash<QString, grid::ExportFormat> exports = {{QStringLiteral("EXCEL"), grid::ExportFormat::Excel},
                                                               {QStringLiteral("HTML"), grid::ExportFormat::Html},
                                                               {QStringLiteral("XML"), grid::ExportFormat::Xml},
                                                               {QStringLiteral("TEXT"), grid::ExportFormat::Text}};
    if (const auto format = exports.constFind(word); format != exports.constEnd()) {
      exportActive(*format);
      return true;
    }
  } catch (const std::exception& e) {
    // The failed command was still this window's, so the caller must not take the word for an
    // unknown one.
    core::ConsoleLogException(e, QStringLiteral("TQD_VMADRLST.ExecuteCommand ") + word);
    return true;
  }
  // MERGE waits for the correspondence module and PRINTLIST for the
  // program's print choice: their links are shown disabled.
  return false;
}

// Finds the model by the widget on the current tab: the contacts, then the add-on grids, otherwise
// the list. The model may have no table yet, so callers that read rows test table() first.
grid::GridModel* TQD_VMADRLST::activeModel() const {
  QWidget* page = pages_->currentWidget();
  if (page == contactView_) return contactModel_;
  for (const auto& addOn : addOns_)
    if (addOn->view() == page) return addOn->model();
  return model_;
}

// Both kinds of footer take the inverse of the main footer's state, so one call brings them back
// in step if they differed.
void TQD_VMADRLST::toggleFooter() {
  grid::GridModel* model = activeModel();
  const bool on = !model->footerVisible();
  model->setFooterVisible(on);
  model->setGroupFootersVisible(on);
}

void TQD_VMADRLST::showCard(bool card) {
  const ui::WaitCursor wait;
  if (card) {
    endCustomizing();
    cardView_->setGridModel(model_);
    // Without a card model the stack is left as it is, so the user keeps the view shown before.
    if (!cardView_->cardModel()) {
      ui::showMessage(QStringLiteral("Listenfelder konnten nicht kopiert werden."));
      return;
    }
  }
  listStack_->setCurrentWidget(card ? static_cast<QWidget*>(cardView_) : listView_);
  showListState();
}

void TQD_VMADRLST::ToggleFullScreen() {
  // Flipped first, so the branches below read the new state: false means full screen is being
  // left.
  fullScreen_ = !fullScreen_;
  if (!fullScreen_) {
    showMoveImage(QStringLiteral("SPLVERT"));
    sidePanels_->show();
    endCustomizing();
    showNormal();
  } else {
    showMoveImage(QStringLiteral("SPLVERT2"));
    sidePanels_->hide();
    openCustomizing();
    showMaximized();
  }
}

void TQD_VMADRLST::editColumns() {
  if (customizing_)
    endCustomizing();
  else
    openCustomizing();
}

void TQD_VMADRLST::openCustomizing() {
  if (!shown_ || customizing_) return;
  // A window beside the grid, as long as the user arranges the columns:
  // OK takes the arrangement, closing it any other way keeps the grid's.
  customizing_ = new grid::GridColumnChooser(*shown_, model_->view(), this);
  customizing_->setObjectName(QStringLiteral("ColumnCustomizing"));
  customizing_->setAttribute(Qt::WA_DeleteOnClose);
  customizing_->setModal(false);
  // The handler captures this chooser itself and so does not depend on what customizing_ points to
  // when OK is pressed.
  grid::GridColumnChooser* chooser = customizing_;
  connect(chooser, &QDialog::accepted, this, [this, chooser] {
    if (shown_) {
      model_->setView(chooser->view());
      listView_->applyColumnWidths();
    }
  });
  chooser->show();
}

grid::GridColumnChooser* TQD_VMADRLST::columnCustomizing() const { return customizing_.data(); }

// close() is not an acceptance, so an arrangement not confirmed with OK is dropped. The chooser
// then deletes itself through WA_DeleteOnClose.
void TQD_VMADRLST::endCustomizing() {
  if (customizing_) customizing_->close();
}

void TQD_VMADRLST::editFilter() {
  grid::GridModel* model = activeModel();
  if (!model->table() || !services_.editFilter) return;
  grid::TableViewDefinition view = model->view();
  if (!services_.editFilter(this, *model->table(), view.filter)) return;
  model->setView(view);
}

// Clears the active mark but keeps the conditions in the view. Works on the list's own model
// whichever tab is open; false means no filter was on.
bool TQD_VMADRLST::switchFilterOff() {
  grid::TableViewDefinition view = model_->view();
  if (!view.filter.active) return false;
  view.filter.active = false;
  model_->setView(view);
  return true;
}

void TQD_VMADRLST::saveListFile() {
  if (!services_.chooseSaveFile) return notAvailable();
  const QString path = services_.chooseSaveFile(this, kListFilter);
  if (path.isEmpty()) return;
  grid::GridModel* model = activeModel();
  if (!model->table()) return;
  // QSaveFile writes beside the target and replaces it in commit(), so a failed write leaves an
  // earlier file whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(grid::writeGridLayout(grid::layoutOfView(*model->table(), model->view())).toUtf8());
  if (!file.commit()) ui::showMessage(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(path));
}

void TQD_VMADRLST::openListFile() {
  if (!services_.chooseOpenFile) return notAvailable();
  const QString path = services_.chooseOpenFile(this, kListFilter + QStringLiteral("|Alle Dateien|*.*"));
  if (path.isEmpty() || !shown_) return;
  QFile file(path);
  // A file that cannot be opened and one that cannot be parsed both end as nullopt and give the
  // same message.
  const std::optional<grid::GridLayout> layout =
      file.open(QIODevice::ReadOnly) ? grid::parseGridLayout(QString::fromUtf8(file.readAll())) : std::nullopt;
  if (!layout) {
    ui::showMessage(QStringLiteral("Die Datei %1 enthält keine Listenansicht.").arg(path));
    return;
  }
  // The layout goes to the list's own model, whichever tab is open, and is matched to the columns
  // of shown_.
  model_->setView(grid::viewOfLayout(*shown_, *layout));
  listView_->applyColumnWidths();
}

void TQD_VMADRLST::exportActive(grid::ExportFormat format) {
  static const QHash<int, QString> filters = {
      {static_cast<int>(grid::ExportFormat::Excel), QStringLiteral("Excel Tabelle|*.XLSX")},
      {static_cast<int>(grid::ExportFormat::Html), QStringLiteral("Webseite|*.HTML")},
      {static_cast<int>(grid::ExportFormat::Xml), QStringLiteral("XML Dokument|*.XML")},
      {static_cast<int>(grid::ExportFormat::Text), QStringLiteral("CSV Texttabelle|*.TXT")}};
  static const QHash<int, QString> extensions = {{static_cast<int>(grid::ExportFormat::Excel), QStringLiteral("xlsx")},
                                                 {static_cast<int>(grid::ExportFormat::Html), QStringLiteral("html")},
                                                 {static_cast<int>(grid::ExportFormat::Xml), QStringLiteral("xml")},
                                                 {static_cast<int>(grid::ExportFormat::Text), QStringLiteral("txt")}};
  if (!services_.chooseSaveFile) return notAvailable();
  QString path = services_.chooseSaveFile(this, filters.value(static_cast<int>(format)));
  grid::GridModel* model = activeModel();
  if (path.isEmpty() || !model->table()) return;
  const QString extension = extensions.value(static_cast<int>(format));
  // With EXCEL, "koeln" becomes "koeln.xlsx", "koeln.XLSX" stays, and "koeln.html" becomes
  // "koeln.html.xlsx".
  if (!path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive)) path += QLatin1Char('.') + extension;
  const ui::WaitCursor wait;
  // The list's own grid exports with its captions; an add-on grid as it is.
  grid::ExportSelection selection = grid::exportSelectionOf(*model->table(), model->view());
  // Declared outside the branch because selection.table points to it until exportToFile() is done.
  grid::MemTable captioned;
  if (model == model_) {
    grid::ExportSelection copied;
    captioned = captionedCopy(selection, dataFieldCaptions_, copied);
    copied.table = &captioned;
    selection = copied;
  }
  QString error;
  if (!grid::exportToFile(format, selection, path, &error)) ui::showMessage(error);
}

void TQD_VMADRLST::PrintViaExcel() {
  const ui::WaitCursor wait;
  const QString path = nextPrintFile(services_.programFolder);
  grid::GridModel* model = activeModel();
  if (!model->table()) return;
  grid::ExportSelection copied;
  // Captions are copied in for whichever grid is active. copied points to this local table, so the
  // preview can use the selection only while its call runs.
  const grid::MemTable table =
      captionedCopy(grid::exportSelectionOf(*model->table(), model->view()), dataFieldCaptions_, copied);
  copied.table = &table;
  QString error;
  if (!grid::exportXlsx(copied, path, &error)) {
    ui::showMessage(error);
    return;
  }
  if (services_.printPreview) services_.printPreview(this, path, copied);
}

void TQD_VMADRLST::editSelection() {
  if (isSystemList(list_.AKTION_NAME)) {
    ui::showMessage(
        QStringLiteral("Diese Adressliste wurde durch das System automatisch erstellt. Eine Änderung der Selektion "
                       "ist nicht möglich."));
    return;
  }
  done(ChangeSelection);
}

void TQD_VMADRLST::showInDesk() {
  const int row = focusedTableRow();
  const int key = shown_ ? shown_->columnIndex(u"ADRESS_ID") : -1;
  if (row < 0 || key < 0 || !services_.locateAddress) return;
  // The window closes only when the hook reports success; otherwise it stays open on the same
  // list.
  if (services_.locateAddress(static_cast<int>(shown_->number(row, key)))) done(ShowInMainWindow);
}

// DEAKTIV passes 1 and AKTIV 0. The hook gets the whole table along with the selected rows, and
// refreshRows() follows it so that the grid shows the result.
void TQD_VMADRLST::setLock(int mode) {
  if (!shown_) return;
  if (!services_.setAddressLock) return notAvailable();
  services_.setAddressLock(*shown_, selectedRows(), mode);
  refreshRows();
}

void TQD_VMADRLST::runCampaign() {
  // The hook is given the whole table, so the filter goes off first and the grid shows the same
  // rows.
  switchFilterOff();
  if (!shown_) return;
  if (!services_.runPhoneCampaign) return notAvailable();
  // The assistant empties the table while it works and refills it: the
  // grid lets go of it only when the work starts.
  services_.runPhoneCampaign(list_.AKTION_ID, *shown_, [this] {
    // A table without rows, owned by the grid, replaces the shared one, so the grid reads nothing
    // that is being emptied.
    model_->setTable(std::make_shared<const grid::MemTable>(shown_->firstRows(0)));
  });
  refreshRows();
}

void TQD_VMADRLST::showSuitability() {
  switchFilterOff();
  if (!shown_) return;
  if (!services_.showSuitability) return notAvailable();
  services_.showSuitability(list_.AKTION_ID, *shown_);
}

}  // namespace velmora::contacts
