#pragma once

#include "core/log/command_line.h"
#include "core/startup/update_note.h"
#include "database/autoupdate/tests/update_test_server.h"
#include "database/autoupdate/update_settings.h"
#include "platform/registry/registry.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTimer>

#include <functional>
#include <memory>

// What the update tests share: a fresh update folder, note and settings per
// case, the https test server, and a responder for the modal windows that
// lives only as long as its case.
namespace velmora::database::testing {

inline QByteArray sha256Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

inline void writeSetting(const char* name, const QString& value) {
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(updateSettingsKey(), true));
  reg.WriteString(QString::fromLatin1(name), value);
}

// Runs the action once a modal window of the type is open; a case that
// ends before it came leaves no timer behind.
template <typename Window>
class ModalResponder {
 public:
  explicit ModalResponder(std::function<void(Window&)> action) {
    QObject::connect(&timer_, &QTimer::timeout, [this, action] {
      auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
      if (!window || !window->isVisible()) return;
      timer_.stop();
      ++shown_;
      action(*window);
    });
    timer_.start(10);
  }
  int shown() const { return shown_; }

 private:
  QTimer timer_;
  int shown_ = 0;
};

class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<UpdateTestServer>(UpdateTestServer::Kind::Https,
                                                QDir(velmora::testing::tempDir()).filePath("tls"));
    ASSERT_EQ(server->problem(), "") << "the https test server needs openssl and Qt's TLS backend";
    resetCase();
  }

  void TearDown() override { core::setCommandLineForTesting({}); }

  // Empty update folder, no note, the settings pointing at the test server.
  void resetCase() {
    QDir(core::updateFolder()).removeRecursively();
    registry::Registry reg(registry::HKEY_CURRENT_USER);
    reg.DeleteKey(core::updateNoteKey());
    reg.DeleteKey(updateSettingsKey());
    core::setCommandLineForTesting({});
    server->clear();
    writeSetting("UpdateURL", server->base() + "/upd/");
    writeSetting("MaintenanceURL", server->base() + "/wartung");
    writeSetting("TrustedCA", server->caFile());
  }

  QString inUpdateFolder(const QString& name) const { return core::updateFolder() + u'/' + name; }

  std::unique_ptr<UpdateTestServer> server;
};

}  // namespace velmora::database::testing
