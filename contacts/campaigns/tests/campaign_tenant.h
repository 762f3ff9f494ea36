/*
 * Gives tests a temporary tenant that is set as the prepared tenant while the fixture lives, so
 * that code connecting through it meets the rows the test wrote. Helpers insert ADRESSE and AKTION
 * rows, read single values back for the assertions, and build an in-memory table from the same
 * addresses. A test writes its rows first, hands the table to a worker, runs the worker to its end
 * and then compares the database with it.
 */
#pragma once

#include "database/connections/prepared_tenant.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/connection_pool.h"
#include "platform/grid/memtable/mem_table.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QString>
#include <QThread>

#include <optional>
#include <vector>

// A test tenant that the list workers reach as the session's tenant, with
// addresses and lists written by hand.
namespace velmora::contacts::testing {

struct Address {
  int id;
  QString firma;
  std::optional<int> sperreAuthority;
  std::optional<int> telefonaktion;
};

class CampaignTenant : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so tenant is ready although it is declared
  // last.
  CampaignTenant() { database::setPreparedTenant(tenant.params()); }
  // This body runs before tenant is destroyed, so the pooled connections are closed while their
  // database still exists.
  ~CampaignTenant() override {
    db::ConnectionPool::instance().closeAll();
    database::clearPreparedTenant();
  }

  static QString sqlOf(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("NULL");
  }

  // The first arg() fills %1; the three-value form then fills %2 to %4 in one pass, so a percent
  // sign in the firm's name is not taken for a place marker.
  void addAddresses(const std::vector<Address>& addresses) const {
    for (const Address& a : addresses)
      tenant.exec(QStringLiteral("INSERT INTO ADRESSE (ADRESS_ID, FIRMA, SPERRE_AUTHORITY, TELEFONAKTION) "
                                 "VALUES (%1, '%2', %3, %4)")
                      .arg(a.id)
                      .arg(a.firma, sqlOf(a.sperreAuthority), sqlOf(a.telefonaktion)));
  }
  void addList(int aktionId, int listArt = 0) const {
    tenant.exec(QStringLiteral("INSERT INTO AKTION (AKTION_ID, AKTION_NAME, LISTART) VALUES (%1, 'Liste %1', %2)")
                    .arg(aktionId)
                    .arg(listArt));
  }

  // TELEFONAKTION of the address as other users see it ("" for null).
  QString campaignOf(int adressId) const {
    return tenant.scalar(QStringLiteral("SELECT TELEFONAKTION FROM ADRESSE WHERE ADRESS_ID = %1").arg(adressId))
        .toString();
  }
  int listArtOf(int aktionId) const {
    return tenant.scalar(QStringLiteral("SELECT LISTART FROM AKTION WHERE AKTION_ID = %1").arg(aktionId)).toInt();
  }
  int addressCount() const { return tenant.scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSE")).toInt(); }

  // The list window's table of these addresses as the user saw them.
  static grid::MemTable tableOf(const std::vector<Address>& addresses) {
    grid::MemTable table({{QStringLiteral("ADRESS_ID"), {}, grid::ColumnKind::Integer},
                          {QStringLiteral("FIRMA"), {}},
                          {QStringLiteral("SPERRE_AUTHORITY"), {}, grid::ColumnKind::Integer},
                          {QStringLiteral("TELEFONAKTION"), {}, grid::ColumnKind::Integer}});
    for (const Address& a : addresses) {
      const int row = table.appendRow();
      table.setInteger(row, 0, a.id);
      table.setText(row, 1, a.firma);
      if (a.sperreAuthority) table.setInteger(row, 2, *a.sperreAuthority);
      if (a.telefonaktion) table.setInteger(row, 3, *a.telefonaktion);
    }
    return table;
  }

  // Starts the worker and waits, the event loop running, until it ended.
  static void runToEnd(QThread& worker) {
    // The spy must exist before start(), or a worker that ends at once could finish unnoticed.
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    // A timeout returns from this helper only; the calling test goes on.
    ASSERT_TRUE(finished.wait(20000));
    // finished is emitted shortly before the thread has really ended; wait() joins it, so the
    // caller may destroy the worker.
    worker.wait();
  }

  database::testing::TempTenant tenant;
};

}  // namespace velmora::contacts::testing
