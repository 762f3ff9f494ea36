/*
 * Fills the service table of the address-list window with the program's own modules, dialogs and
 * loader. The document store, folders, rights and user options are read once, when the table is
 * built, while the script, navigation and selection calls look up their service at each use. Where
 * such a service does not exist, the call does nothing or reports an error.
 */
#include "contacts/listwindow/program_list_services.h"

#include "contacts/addresslists/adress_liste.h"
#include "contacts/campaigns/phone_campaign_assistant.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/listloading/address_list_loader.h"
#include "contacts/listloading/data_field_columns.h"
#include "contacts/listloading/load_query.h"
#include "contacts/listwindow/list_print.h"
#include "contacts/selection/sql_manipulator.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "database/datamodule/data_module.h"
#include "desk/dialogs/list_channel_texts.h"
#include "desk/helpers/list_dialogs.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/grid/views/grid_filter_dialog.h"
#include "platform/os/folders.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>

namespace velmora::contacts {

namespace {

// The list loader of the program over TLoadInMemory; a missing column
// comes to the window as the loader's warning.
class ProgramRowsLoader : public ListRowsLoader {
 public:
  // Passes the loader's signals on unchanged, except for the missing column, which arrives as
  // loadError with a text; missingColumn of the base class is not emitted here.
  ProgramRowsLoader() {
    connect(&loader_, &TLoadInMemory::rowsShown, this, &ListRowsLoader::rowsShown);
    connect(&loader_, &TLoadInMemory::loaded, this, &ListRowsLoader::loaded);
    connect(&loader_, &TLoadInMemory::loadError, this, &ListRowsLoader::loadError);
    connect(&loader_, &TLoadInMemory::missingColumn, this, [this] { Q_EMIT loadError(missingColumnWarning()); });
  }

  void start(const QStringList& sql, bool loadDataFields, const QList<ListColumnToLoad>& columns) override {
    QList<TLoadFieldinfo> fields;
    for (const ListColumnToLoad& c : columns) fields.append({c.fieldName, c.eigenschaftId});
    loader_.start(sql, loadDataFields, fields);
  }
  void stop() override { loader_.stopAndWait(); }

 private:
  TLoadInMemory loader_;
};

// Builds on the saved selection and replaces its result columns by the requested ones, in their
// order. An empty list means failure; the message is written only when error is not null.
QStringList selectionSql(const QStringList& resultColumns, QString* error) {
  SQLManipulator* manipulator = runningSQLManipulator();
  if (!manipulator) {
    if (error) *error = QStringLiteral("Der Selektionsdienst läuft nicht.");
    return {};
  }
  try {
    // Starts from the saved state, so changes left in the shared manipulator do not get into this
    // SQL.
    manipulator->ResetToSaved();
    manipulator->builder().clearResultFields();
    for (const QString& column : resultColumns) manipulator->builder().addResultField(column);
    const QStringList sql = manipulator->GetSQL();
    core::ConsoleLog(sql.join(QLatin1Char(' ')), 1);
    return sql;
  } catch (const std::exception& e) {
    // Exceptions end here, and the caller gets their text as the message instead.
    if (error) *error = QString::fromUtf8(e.what());
    return {};
  }
}

// Null while there is no main window, so callers test it before reading options.
desk::DesktopSession* desktopSession() {
  desk::Tfrm_kdr1* window = desk::MainWindow();
  return window ? &window->session() : nullptr;
}

QString layoutFolder() {
  // The merge cache folder when the user chose one, else the program's own.
  const desk::DesktopSession* session = desktopSession();
  const QString chosen = session ? session->options().Cache : QString();
  // Used only when absolute and present. An empty, relative or missing folder leads to "Cache"
  // below the program folder, which need not exist yet: the layout saver creates its folder when
  // saving.
  if (QDir::isAbsolutePath(chosen) && QDir(chosen).exists()) return chosen;
  return QDir(os::programFolder()).filePath(QStringLiteral("Cache"));
}

}  // namespace

// Turns pairs of caption and pattern separated by "|" into Qt's form: "Excel|*.xlsx|Alle|*.*"
// becomes "Excel (*.xlsx);;Alle (*.*)".
QString qtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  // Looking one part ahead drops a last caption without a pattern, so three parts give one entry.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    entries.append(QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
  return entries.join(QStringLiteral(";;"));
}

// Without a session, rights stays null and both modes stay 0, the defaults of the struct.
ListWindowServices programListWindowServices() {
  ListWindowServices s;
  s.loadQuery = [](const QStringList& sql, grid::MemTable& table, bool copyStructure) {
    return LoadQueryToMemTable(sql, table, copyStructure);
  };
  s.prepareDataFieldColumns = [](bool loadDataFields, QList<ListDataFieldColumn>& columns) {
    QString error;
    const QList<DataFieldColumn> prepared = PrepareDataFieldColumns(loadDataFields, &error);
    // The message alone decides: a list without data fields is a success with no columns. On an
    // error the caller's columns stay as they were.
    if (!error.isEmpty()) return false;
    columns.clear();
    // Filled by position, so the values must keep the member order of ListDataFieldColumn.
    for (const DataFieldColumn& c : prepared)
      columns.append({c.name, c.tag, c.caption, c.hidden, c.width, c.fieldName});
    return true;
  };
  s.loadColumn = [](grid::MemTable& table, int id, QString* error) { return LoadColumn(table, id, error); };
  s.makeLoader = []() -> std::unique_ptr<ListRowsLoader> { return std::make_unique<ProgramRowsLoader>(); };
  s.setAddressLock = [](grid::MemTable& table, const std::vector<int>& rows, int mode) {
    TAdressliste().SetAdressLockOfSelection(table, rows, mode);
  };
  s.fillWorkerMenu = [](QMenu* menu, std::function<grid::MemTable*()> table, std::function<std::vector<int>()> rows) {
    // Lives with the menu; the items act on the table shown at the click.
    auto* lists = new TAdressliste(menu);
    lists->SelectedRows = std::move(rows);
    // Asks for the table each time the menu opens, because a load can bring a different one; a
    // pointer taken once here could be outdated by then. With lists as context object the
    // connection ends together with it.
    QObject::connect(menu, &QMenu::aboutToShow, lists, [lists, table] { lists->ListTable = table(); });
    lists->FillWorkerMenu(menu);
  };
  s.updateWorkerMenu = [](QMenu* menu, const grid::MemTable& table, int focusedRow, int selectedCount) {
    TAdressliste().UpdateWorkerMenu(menu, table, focusedRow, selectedCount);
  };
  s.locateAddress = [](int adressId) { return TAdressliste().LocateAdress(adressId); };
  // The list id is not used. The report appears only when the statistics could be read, and its
  // address count is the table's row count.
  s.showSuitability = [](int, const grid::MemTable& table) {
    desk::ListChannelStatistics statistics;
    int campaigns = 0;
    if (TAdressliste().GetListChannelStatistics(statistics, campaigns))
      desk::ShowAddressListInfo(statistics, table.rowCount());
  };
  s.runPhoneCampaign = &RunPhoneCampaignAssistant;
  s.selectionSql = &selectionSql;
  s.scriptEvent = [](const QString& object, const QString& event) {
    if (core::TvelmScripts* scripts = core::GetScriptsService()) scripts->ExecuteEvent(object, event);
  };
  s.assistantSays = [](const QString& gesture, const QString& text) {
    // Both the data module and its hook must be present; otherwise the text is dropped silently.
    if (database::TDATA* data = database::DATA(); data && data->hooks.assistantSays)
      data->hooks.assistantSays(gesture, text);
  };
  // May be null: the layout saver then reports false for loading and saving.
  s.documents = documentStore();
  s.cacheFolder = layoutFolder();
  s.programFolder = os::programFolder();
  if (desk::DesktopSession* session = desktopSession()) {
    s.rights = session->userRights();
    s.scriptMode = session->options().CC;
    s.customizeMode = session->options().CMode;
  }
  s.switchOnResultNavigation = [] {
    if (desk::Tfrm_kdr1* window = desk::MainWindow()) window->SetSearchResultActive(true);
  };
  s.chooseSaveFile = [](QWidget* parent, const QString& filter) {
    // Cancelling gives an empty string, which the window takes as no choice.
    return QFileDialog::getSaveFileName(parent, QString(), QString(), qtFileFilter(filter));
  };
  s.chooseOpenFile = [](QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), qtFileFilter(filter));
  };
  s.printPreview = &showListPrintPreview;
  s.editFilter = [](QWidget* parent, const grid::MemTable& table, grid::TableFilter& filter) {
    grid::GridFilterDialog dialog(table, filter, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Written back only after acceptance, so cancelling leaves the caller's filter as it was.
    filter = dialog.filter();
    return true;
  };
  return s;
}

}  // namespace velmora::contacts
