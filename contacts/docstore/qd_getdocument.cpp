#include "contacts/docstore/qd_getdocument.h"

#include "contacts/docstore/held_open.h"
#include "core/log/velmconsole.h"
#include "desk/helpers/bubble_helpers.h"
#include "platform/registry/registry.h"
#include "platform/ui/translate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {

constexpr int kHistoryLength = 20;

QString tr(const char* text) { return ui::translate(text); }

QToolButton* toolButton(QWidget* parent, const char* name, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(tr(hint));
  button->setToolTip(tr(hint));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

Tqd_getdocument::Tqd_getdocument(const QString& settingsKey, QWidget* parent)
    : QDialog(parent), settingsKey_(settingsKey) {
  setObjectName(QStringLiteral("qd_getdocument"));
  setWindowTitle(tr("Dokument ablegen"));
  showBubble = [this](const QString& title, const QString& text) {
    const QPoint corner = listPanel_->mapToGlobal(QPoint(0, 0));
    desk::ShowBubbleAtPoint(corner.x() + 10, corner.y() + 30, title, text);
  };
  try {
    buildLayout();
    readSettings();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqd_getdocument.FormCreate"));
  }
}

Tqd_getdocument::~Tqd_getdocument() = default;

void Tqd_getdocument::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  lbl_object = new QLabel(tr("Kontakt"), this);
  lbl_title = new QLabel(tr("Dokument ablegen"), this);
  QFont bold = lbl_title->font();
  bold.setBold(true);
  lbl_title->setFont(bold);
  auto* header = new QHBoxLayout;
  header->addWidget(lbl_object);
  header->addWidget(lbl_title, 1);
  layout->addLayout(header);

  auto* tools = new QHBoxLayout;
  btn_icons = toolButton(this, "btn_icons", "Symbole");
  btn_list = toolButton(this, "btn_list", "Liste");
  btn_report = toolButton(this, "btn_report", "Details");
  btn_up = toolButton(this, "btn_up", "Übergeordneter Ordner");
  btn_autodescr = toolButton(this, "btn_autodescr", "Bezeichnung automatisch setzen");
  btn_manualdescr = toolButton(this, "btn_manualdescr", "Bezeichnung manuell eingeben");
  for (QToolButton* b : {btn_autodescr, btn_manualdescr}) b->setCheckable(true);
  btn_autodescr->setChecked(true);
  for (QToolButton* b : {btn_up, btn_icons, btn_list, btn_report, btn_autodescr, btn_manualdescr}) tools->addWidget(b);
  tools->addStretch(1);
  layout->addLayout(tools);

  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QDir::rootPath());
  files_ = new QFileSystemModel(this);
  files_->setFilter(QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot);

  auto* splitter = new QSplitter(this);
  ShellTreeView1 = new QTreeView(splitter);
  ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
  ShellTreeView1->setModel(folders_);
  for (int column = 1; column < folders_->columnCount(); ++column) ShellTreeView1->hideColumn(column);
  ShellTreeView1->header()->hide();

  listPanel_ = new QWidget(splitter);
  auto* listLayout = new QVBoxLayout(listPanel_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  views_ = new QStackedWidget(listPanel_);
  ShellListView1 = new QListView(views_);
  ShellListView1->setObjectName(QStringLiteral("ShellListView1"));
  ShellListView1->setModel(files_);
  ShellReportView1 = new QTreeView(views_);
  ShellReportView1->setObjectName(QStringLiteral("ShellReportView1"));
  ShellReportView1->setModel(files_);
  ShellReportView1->setRootIsDecorated(false);
  // Both views share one selection, so switching the style keeps the choice.
  ShellReportView1->setSelectionModel(ShellListView1->selectionModel());
  views_->addWidget(ShellListView1);
  views_->addWidget(ShellReportView1);
  listLayout->addWidget(views_);
  splitter->setStretchFactor(1, 2);
  layout->addWidget(splitter, 1);

  auto* fields = new QGridLayout;
  doc_filename = new QLineEdit(this);
  doc_filename->setObjectName(QStringLiteral("doc_filename"));
  doc_filename->setReadOnly(true);
  doc_path = new QLineEdit(this);
  doc_path->setObjectName(QStringLiteral("doc_path"));
  doc_path->setReadOnly(true);
  doc_descr = new QComboBox(this);
  doc_descr->setObjectName(QStringLiteral("doc_descr"));
  doc_descr->setEditable(true);
  doc_descr->setInsertPolicy(QComboBox::NoInsert);
  fields->addWidget(new QLabel(tr("Datei"), this), 0, 0);
  fields->addWidget(doc_filename, 0, 1);
  fields->addWidget(new QLabel(tr("Ordner"), this), 1, 0);
  fields->addWidget(doc_path, 1, 1);
  fields->addWidget(new QLabel(tr("Beschreibung"), this), 2, 0);
  fields->addWidget(doc_descr, 2, 1);
  layout->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  btn_weiter = new QPushButton(tr("Weiter"), this);
  btn_weiter->setObjectName(QStringLiteral("btn_weiter"));
  btn_weiter->setDefault(true);
  btn_zurueck = new QPushButton(tr("Zurück"), this);
  btn_zurueck->setObjectName(QStringLiteral("btn_zurueck"));
  buttons->addStretch(1);
  buttons->addWidget(btn_zurueck);
  buttons->addWidget(btn_weiter);
  layout->addLayout(buttons);
  resize(760, 520);

  connect(ShellTreeView1, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { openFolder(folders_->filePath(index)); });
  connect(ShellListView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { entrySelected(index); });
  connect(ShellListView1, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    if (files_->isDir(index)) openFolder(files_->filePath(index));
  });
  connect(ShellReportView1, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    if (files_->isDir(index)) openFolder(files_->filePath(index));
  });
  connect(btn_icons, &QToolButton::clicked, this, [this] { setViewStyle(0); });
  connect(btn_list, &QToolButton::clicked, this, [this] { setViewStyle(1); });
  connect(btn_report, &QToolButton::clicked, this, [this] { setViewStyle(2); });
  connect(btn_up, &QToolButton::clicked, this, [this] {
    QDir folder(files_->rootPath());
    if (folder.cdUp()) openFolder(folder.absolutePath());
  });
  connect(btn_autodescr, &QToolButton::clicked, this, [this] {
    AutoDescription = true;
    btn_autodescr->setChecked(true);
    btn_manualdescr->setChecked(false);
  });
  connect(btn_manualdescr, &QToolButton::clicked, this, [this] {
    AutoDescription = false;
    btn_autodescr->setChecked(false);
    btn_manualdescr->setChecked(true);
  });
  connect(btn_weiter, &QPushButton::clicked, this, &Tqd_getdocument::WeiterClick);
  connect(btn_zurueck, &QPushButton::clicked, this, &QDialog::reject);
}

void Tqd_getdocument::setViewStyle(int style) {
  ShellListView1->setViewMode(style == 0 ? QListView::IconMode : QListView::ListMode);
  views_->setCurrentWidget(style == 2 ? static_cast<QWidget*>(ShellReportView1) : ShellListView1);
}

void Tqd_getdocument::readSettings() {
  registry::Registry reg;
  if (reg.OpenKeyReadOnly(settingsKey_ + QStringLiteral("\\FileExplorer")))
    doc_path->setText(reg.ReadString(QStringLiteral("Path")));
  reg.CloseKey();
  if (reg.OpenKeyReadOnly(settingsKey_)) {
    try {
      doc_descr->addItems(reg.readStringList(QStringLiteral("FileHistory")));
    } catch (const std::exception&) {
      // No history yet.
    }
  }
  doc_descr->setCurrentText(QString());
}

void Tqd_getdocument::writeSettings() const {
  registry::Registry reg;
  if (reg.OpenKey(settingsKey_ + QStringLiteral("\\FileExplorer"), true))
    reg.WriteString(QStringLiteral("Path"), doc_path->text());
  reg.CloseKey();
  QStringList history{Description()};
  for (int i = 0; i < doc_descr->count() && history.size() < kHistoryLength; ++i)
    if (!history.contains(doc_descr->itemText(i))) history.append(doc_descr->itemText(i));
  if (reg.OpenKey(settingsKey_, true)) reg.writeStringList(QStringLiteral("FileHistory"), history);
}

void Tqd_getdocument::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QString folder = doc_path->text();
  openFolder(QFileInfo(folder).isDir() ? folder : QDir::homePath());
}

void Tqd_getdocument::openFolder(const QString& folder) {
  const QString path = QDir(folder).absolutePath();
  const QModelIndex root = files_->setRootPath(path);
  ShellListView1->setRootIndex(root);
  ShellReportView1->setRootIndex(root);
  const QModelIndex inTree = folders_->index(path);
  if (inTree.isValid()) {
    ShellTreeView1->setCurrentIndex(inTree);
    ShellTreeView1->expand(inTree);
    ShellTreeView1->scrollTo(inTree, QAbstractItemView::PositionAtTop);
  }
  doc_path->setText(path);
}

void Tqd_getdocument::selectEntry(const QString& path) {
  const QModelIndex index = files_->index(path);
  ShellListView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  entrySelected(index);
}

void Tqd_getdocument::entrySelected(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QFileInfo entry(files_->filePath(index));
  doc_filename->setText(entry.fileName().isEmpty() ? QString() : entry.absoluteFilePath());
  doc_path->setText(entry.absolutePath());
  if (AutoDescription) doc_descr->setCurrentText(entry.fileName());
}

void Tqd_getdocument::WeiterClick() {
  if (doc_filename->text().isEmpty()) return;
  const QFileInfo entry(doc_filename->text());
  if (entry.isDir()) {
    showBubble(tr("Ungültige Datei"), tr("Bitte wählen Sie eine Datei aus, keinen Ordner."));
    return;
  }
  if (isHeldOpen(entry)) {
    showBubble(tr("Ungültige Datei"),
               tr("Das gewählte Dokument ist in einer anderen Anwendung geöffnet. Bitte schließen Sie das Dokument "
                  "zuerst!"));
    return;
  }
  if (Description().isEmpty()) {
    doc_descr->setFocus();
    return;
  }
  accept();
}

void Tqd_getdocument::done(int result) {
  if (result == QDialog::Accepted) {
    try {
      writeSettings();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral(" Tqd_getdocument.FormClose"));
    }
  }
  QDialog::done(result);
}

QString Tqd_getdocument::FileName() const { return doc_filename->text(); }

QString Tqd_getdocument::Description() const { return doc_descr->currentText().trimmed(); }

}  // namespace velmora::contacts
