// The address-format library as other programs see it: loaded with dlopen
// and its export bound by name. The dialog and the error box it shows are
// answered by a watcher that closes whatever modal window comes up.
#include "database/tenantcreate/testing/temp_tenant.h"
#include "satellites/testing/exported_functions.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include <dlfcn.h>

namespace {

using ShowIntAddrFmtDialog4 = void (*)(const char*, const char*, const char*);

// What came up while the export ran.
struct SeenWindow {
  QString className;
  QString text;   // a message box's text
  int rows = -1;  // the rows of the dialog's grid
};

// Polls for the active modal window and closes it, noting what it was.
class ModalWatcher {
 public:
  ModalWatcher() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeModal(); });
    timer_.start();
  }
  const std::vector<SeenWindow>& seen() const { return seen_; }

 private:
  void closeModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    SeenWindow window{QString::fromLatin1(modal->metaObject()->className()), {}, -1};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      window.text = box->text();
      box->done(QMessageBox::Ok);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      window.className = dialog->objectName();
      if (auto* grid = dialog->findChild<QTableView*>()) window.rows = grid->model()->rowCount();
      dialog->reject();
    }
    seen_.push_back(window);
  }

  QTimer timer_;
  std::vector<SeenWindow> seen_;
};

class AddressFormatLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(KVRINTADDRFMT4_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    show_ = reinterpret_cast<ShowIntAddrFmtDialog4>(dlsym(handle_, "ShowIntAddrFmtDialog4"));
    ASSERT_NE(show_, nullptr) << dlerror();
  }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }

  static inline void* handle_ = nullptr;
  static inline ShowIntAddrFmtDialog4 show_ = nullptr;
};

TEST_F(AddressFormatLibrary, OpensTheDialogOnTheTenantsCountries) {
  velmora::database::testing::TempTenant tenant(QStringLiteral("export"));
  tenant.exec(QStringLiteral("insert into STRINGS (ID, OBJECT, STR1) values (9, 58, 'Schweiz')"));
  tenant.exec(QStringLiteral("insert into STRINGS (ID, OBJECT, STR1) values (10, 58, 'keine Land-Zeile')"));
  const QByteArray path = tenant.path().toLocal8Bit();
  ModalWatcher watcher;
  show_(path.constData(), "SYSDBA", "");
  ASSERT_EQ(watcher.seen().size(), 1u);
  EXPECT_EQ(watcher.seen()[0].className, QStringLiteral("TQV4_Countries"));
  EXPECT_EQ(watcher.seen()[0].rows, 1);
}

TEST_F(AddressFormatLibrary, BadArgumentsEndInAnErrorBoxNotInAnException) {
  const QByteArray missing = (QDir::tempPath() + QStringLiteral("/no-such-tenant.fdb")).toLocal8Bit();
  const struct {
    const char* name;
    const char* database;
    const char* user;
  } cases[] = {
      {"missing file", missing.constData(), "SYSDBA"},
      {"null strings", nullptr, nullptr},
      {"empty strings", "", ""},
  };
  for (const auto& c : cases) {
    ModalWatcher watcher;
    show_(c.database, c.user, nullptr);
    ASSERT_EQ(watcher.seen().size(), 1u) << c.name;
    EXPECT_EQ(watcher.seen()[0].className, QStringLiteral("QMessageBox")) << c.name;
    EXPECT_TRUE(watcher.seen()[0].text.startsWith(QStringLiteral("Die Länder und Adressformate können nicht")))
        << c.name;
  }
}

TEST(AddressFormatLibraryExports, OnlyTheExportIsVisible) {
  EXPECT_EQ(velmora::satellites::testing::exportedFunctions(QString::fromLocal8Bit(KVRINTADDRFMT4_FILE)),
            QStringList{QStringLiteral("ShowIntAddrFmtDialog4")});
}

}  // namespace
