/*
 * Gives each test its own tenant and writes rows through the session's transaction, so that the
 * code under test reads real tables. The helpers return the ids the database assigned, and tests
 * use these to link contacts and documents and to check results.
 */
#pragma once

#include "database/strings/testing/session_tenant.h"
#include "platform/db/statement.h"
#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

// A fresh tenant with the session's auto-commit transaction and helpers that
// write addresses, contacts and documents.
namespace velmora::contacts::testing {

class FullTextTenant : public ::testing::Test {
 protected:
  // The values fill the question marks in order, counted from 0. The SQL needs a returning clause
  // with the id first, as output(0) is read afterwards.
  int insert(const QString& sql, std::initializer_list<db::Value> values) {
    db::Statement statement(*db.transaction, sql);
    int position = 0;
    for (const db::Value& value : values) statement.setParam(position++, value);
    statement.execute();
    return statement.output(0).toInt();
  }
  int address(const QString& firma) {
    return insert(QStringLiteral("insert into ADRESSE (FIRMA, FIRMA2, TYP) values (?, 'Zentrale', 0) "
                                 "returning ADRESS_ID"),
                  {firma});
  }
  // The body as stored bytes (cp1252 or RTF).
  int contact(int adressId, const QByteArray& body, const QString& kind = QStringLiteral("Telefonat")) {
    return insert(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, KONTAKTINHALT) "
                                 "values (?, ?, 'Anruf', ?) returning KONTAKT_ID"),
                  {adressId, kind, body});
  }
  // The body as the program writes it: cp1252.
  int contact(int adressId, const char* utf8Body, const QString& kind = QStringLiteral("Telefonat")) {
    // A plain string literal picks this overload, so bytes to be stored unchanged, such as RTF,
    // must be passed as a QByteArray.
    return contact(adressId, text::toCp1252(QString::fromUtf8(utf8Body)), kind);
  }
  // Here content comes before descr, while the statement takes them the other way round.
  int document(int id2, int id3, const QByteArray& content, const QString& descr) {
    return insert(QStringLiteral("insert into VELMDOCS (ID2, ID3, DESCR, CONTENT) values (?, ?, ?, ?) "
                                 "returning DOCID"),
                  {id2, id3, descr, content});
  }
  // For statements without a returning clause: no output is read.
  void exec(const QString& sql, std::initializer_list<db::Value> values = {}) {
    db::Statement statement(*db.transaction, sql);
    int position = 0;
    for (const db::Value& value : values) statement.setParam(position++, value);
    statement.execute();
  }

  // GoogleTest builds a new fixture object for each test, and with it a new tenant.
  database::testing::SessionTenant db{QStringLiteral("fulltext")};
};

}  // namespace velmora::contacts::testing
