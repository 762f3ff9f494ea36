// The number-range library as the program binds it: loaded with dlopen and
// its export bound by name, driven through the dialog it shows.
#include "core/branding/system_types.h"
#include "satellites/testing/exported_functions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <dlfcn.h>

namespace {

using velmora::core::TAutomaticNumbers;
using ShowBusinessExtraDlg = bool (*)(QWidget*, TAutomaticNumbers*);

class NumberRangeLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(VMBUSEXT_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    show_ = reinterpret_cast<ShowBusinessExtraDlg>(dlsym(handle_, "ShowBusinessExtraDlg"));
    ASSERT_NE(show_, nullptr) << dlerror();
  }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }

  // Runs `act` on the dialog once it is shown.
  static void whenShown(std::function<void(QDialog&)> act) {
    QTimer::singleShot(0, [act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr) << "no dialog came up";
      EXPECT_EQ(dialog->objectName(), QStringLiteral("TstmDlgBusExt"));
      act(*dialog);
    });
  }
  static void click(QDialog& dialog, const char* button) {
    auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }

  static inline void* handle_ = nullptr;
  static inline ShowBusinessExtraDlg show_ = nullptr;
};

TEST_F(NumberRangeLibrary, SaveGivesTrueAndTheNewValues) {
  QWidget owner;
  TAutomaticNumbers numbers{false, false, 10000, 10000};
  whenShown([&owner](QDialog& dialog) {
    EXPECT_EQ(dialog.parentWidget(), &owner) << "the dialog belongs to its owner";
    dialog.findChild<QCheckBox*>(QStringLiteral("usekdr"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("useorder"))->setChecked(true);
    dialog.findChild<QLineEdit*>(QStringLiteral("order1"))->setText(QStringLiteral("20000"));
    click(dialog, "Button1");
  });
  EXPECT_TRUE(show_(&owner, &numbers));
  EXPECT_TRUE(numbers.usecustomerno);
  EXPECT_TRUE(numbers.useoderno);
  EXPECT_EQ(numbers.customerno, 10000);
  EXPECT_EQ(numbers.orderno, 20000);
}

TEST_F(NumberRangeLibrary, CancelGivesFalseAndLeavesTheRecord) {
  TAutomaticNumbers numbers{true, false, 123, 456};
  whenShown([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("kdr1"))->setText(QStringLiteral("999"));
    click(dialog, "Button2");
  });
  EXPECT_FALSE(show_(nullptr, &numbers));
  EXPECT_TRUE(numbers.usecustomerno);
  EXPECT_FALSE(numbers.useoderno);
  EXPECT_EQ(numbers.customerno, 123);
  EXPECT_EQ(numbers.orderno, 456);
}

TEST_F(NumberRangeLibrary, NullRecordGivesFalseWithoutADialog) {
  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = true;
      modal->close();
    }
  });
  EXPECT_FALSE(show_(nullptr, nullptr));
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

TEST(NumberRangeLibraryExports, OnlyTheExportIsVisible) {
  EXPECT_EQ(velmora::satellites::testing::exportedFunctions(QString::fromLocal8Bit(VMBUSEXT_FILE)),
            QStringList{QStringLiteral("ShowBusinessExtraDlg")});
}

}  // namespace
