/*
 * Builds the dialog that assigns picture files to seven symbols and holds the choices until they
 * are confirmed. A symbol button sets active_; a click on a file runs through ChooseFile, which
 * puts the picture on that button and the path into symbols_. btn_okClick is what writes the
 * option and the symbols, so leaving by "Abbrechen" drops both. Symbol numbers run from 1 to 7 in
 * SymbolClick, AssignGlyph and active_, while the arrays are indexed from 0 to 6.
 */
#include "desk/appointments/qd_trm_setsym.h"

#include "core/controls/icon_holder.h"
#include "core/controls/speed_button.h"
#include "core/forms/help_topics.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace velmora::desk {

namespace {

constexpr int kHelpContext = 5050;

QString text(const char* caption) { return ui::translate(caption); }

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(text(caption), parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

}  // namespace

Tqd_trm_setsym::Tqd_trm_setsym(bool useOwnSymbols, std::function<void(bool)> storeUseOwnSymbols, QWidget* parent)
    : QDialog(parent), storeUseOwnSymbols_(std::move(storeUseOwnSymbols)) {
  setObjectName(QStringLiteral("qd_trm_setsym"));
  setWindowTitle(text("Terminsymbole anpassen"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(text("Symbole"), this);
  auto* symbolsRow = new QHBoxLayout(group);
  for (int i = 0; i < 7; ++i) {
    s[i] = new core::TbnqSpeedButton(group);
    s[i]->setObjectName(QStringLiteral("s%1").arg(i + 1));
    s[i]->setMinimumSize(TtrmSymbole::kWidth + 8, TtrmSymbole::kHeight + 8);
    // The lambda copies i, which is gone after the loop, and turns the index into a symbol number:
    // s[2] is named "s3" and calls SymbolClick(3).
    connect(s[i], &core::TbnqSpeedButton::OnClick, this, [this, i] { SymbolClick(i + 1); });
    symbolsRow->addWidget(s[i]);
  }
  layout->addWidget(group);

  auto* folderRow = new QHBoxLayout;
  FolderEdit = new QLineEdit(this);
  FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
  FolderEdit->setReadOnly(true);
  btn_folder = button("btn_folder", "...", this);
  btn_folder->setFixedWidth(32);
  folderRow->addWidget(FolderEdit, 1);
  folderRow->addWidget(btn_folder);
  layout->addLayout(folderRow);

  files_ = new QFileSystemModel(this);
  files_->setNameFilters({QStringLiteral("*.bmp"), QStringLiteral("*.BMP"), QStringLiteral("*.jpg"),
                          QStringLiteral("*.JPG"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                          QStringLiteral("*.PNG")});
  files_->setNameFilterDisables(false);
  // AllDirs lists folders whatever the name filters say, so the user can still walk into them.
  // NoDot removes only ".", not "..".
  files_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDot);
  FileList = new QListView(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  FileList->setModel(files_);
  layout->addWidget(FileList, 1);

  chk_useown = new QCheckBox(text("Eigne Symbole verwenden"), this);
  chk_useown->setObjectName(QStringLiteral("chk_useown"));
  layout->addWidget(chk_useown);
  auto* buttons = new QHBoxLayout;
  btn_ok = button("btn_ok", "Okay", this);
  btn_ok->setDefault(true);
  btn_cancel = button("btn_cancel", "Abbrechen", this);
  btn_help = button("btn_help", "Hilfe", this);
  buttons->addStretch();
  for (QPushButton* b : {btn_ok, btn_cancel, btn_help}) buttons->addWidget(b);
  layout->addLayout(buttons);
  resize(480, 420);

  connect(FileList, &QListView::clicked, this, &Tqd_trm_setsym::FileListClicked);
  // A double click enters a folder. A file needs nothing more here, as the clicked signal has
  // already chosen it.
  connect(FileList, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    if (files_->isDir(index)) SetFolder(files_->filePath(index));
  });
  connect(btn_folder, &QPushButton::clicked, this, &Tqd_trm_setsym::btn_folderClick);
  connect(btn_ok, &QPushButton::clicked, this, &Tqd_trm_setsym::btn_okClick);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Help needs the help viewer of the program.
  btn_help->setEnabled(core::HtmlHelpAvailable());
  connect(btn_help, &QPushButton::clicked, this, [] { core::HelpContextCallback(kHelpContext); });

  // An exception while the stored state is read is logged and goes no further, so the dialog still
  // opens with the handlers connected above.
  try {
    chk_useown->setChecked(useOwnSymbols);
    if (QFileInfo(symbols_.SymbolPath).isDir()) {
      SetFolder(symbols_.SymbolPath);
    } else {
      files_->setRootPath(QDir::rootPath());
      FileList->setRootIndex(files_->index(QDir::rootPath()));
      // This caption is not a path, which is why btn_folderClick tests the text with isDir before
      // using it as the start folder.
      FolderEdit->setText(text("Arbeitsplatz"));
    }
    if (QFileInfo::exists(symbols_.IniFilePath)) {
      symbols_.LoadFromIni();
      for (int i = 0; i < 7; ++i) symbols_.AssignGlyph(i + 1, s[i]);
    } else if (const core::TIconHolder* holder = core::IconHolder()) {
      // Without own symbols the first four buttons show standard pictures 2 to 5.
      for (int i = 0; i < 4 && i + 1 < holder->trm_images.size(); ++i) s[i]->setGlyph(holder->trm_images.at(i + 1));
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqd_trm_setsym.FormCreate"));
  }
}

// Numbers outside 1 to 7 are ignored, which keeps active_ - 1 a valid index in ChooseFile.
void Tqd_trm_setsym::SymbolClick(int index) {
  if (index >= 1 && index <= 7) active_ = index;
}

void Tqd_trm_setsym::FileListClicked(const QModelIndex& index) {
  if (!files_->isDir(index)) ChooseFile(files_->filePath(index));
}

// Loads the picture before touching any state, so a failed load also leaves the stored path and
// changed_ alone. With active_ at 3 a good file lands in s[2] and Symbole[2].
bool Tqd_trm_setsym::ChooseFile(const QString& path) {
  const QPixmap picture = TtrmSymbole::LoadSymbol(path);
  if (picture.isNull()) return false;
  s[active_ - 1]->setGlyph(picture);
  symbols_.Symbole[active_ - 1] = path;
  changed_ = true;
  chk_useown->setChecked(true);
  return true;
}

void Tqd_trm_setsym::SetFolder(const QString& folder) {
  FolderEdit->setText(folder);
  // Both calls are needed: setRootPath makes the model read and watch the folder, setRootIndex
  // makes the list show it.
  files_->setRootPath(folder);
  FileList->setRootIndex(files_->index(folder));
}

void Tqd_trm_setsym::btn_folderClick() {
  const QString start = QFileInfo(FolderEdit->text()).isDir() ? FolderEdit->text() : QString();
  const QString chosen =
      QFileDialog::getExistingDirectory(this, text("Wähle einen Ordner mit Symboldateien (BMP, JPG)"), start);
  if (!chosen.isEmpty()) SetFolder(chosen);
}

// The option goes first, then the symbols, and those only if one was picked, so an unchanged
// symbol file is not rewritten. An exception from either step is shown and the dialog stays open,
// because accept is reached only after both.
void Tqd_trm_setsym::btn_okClick() {
  try {
    if (storeUseOwnSymbols_) storeUseOwnSymbols_(chk_useown->isChecked());
    if (changed_) symbols_.SaveToIni();
  } catch (const std::exception& e) {
    ui::messageDlg(QString::fromUtf8(e.what()), ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  accept();
}

bool EditAppointmentSymbols(bool useOwnSymbols, const std::function<void(bool)>& storeUseOwnSymbols, QWidget* parent) {
  Tqd_trm_setsym chooser(useOwnSymbols, storeUseOwnSymbols, parent);
  return chooser.exec() == QDialog::Accepted;
}

}  // namespace velmora::desk
