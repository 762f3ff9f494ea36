/*
 * Runs the text of SQL_SEARCH through a cursor of its own and puts each row on the with or the
 * without side of every channel, so the figures count rows, not distinct addresses. Column
 * positions are looked up once by name before the walk; a missing column reads as empty text and
 * lands on the without side. HasEmailAndFax reduces the same walk to two flags, while
 * SplitSQLLines works on its arguments alone.
 */
#include "contacts/addresslists/adress_liste.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/dialogs/list_channel_texts.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <stdexcept>

// Counting over the rows of the current search result, and splitting a
// list's lines into its three texts.
namespace velmora::contacts {

namespace {

// Raises exactly one of the two, so with plus without equals the rows counted for that channel.
void count(desk::ChannelCount& channel, bool has) { ++(has ? channel.with : channel.without); }

// The column's text at the row, empty when the result has no such column.
QString textAt(const db::Cursor& row, int column) { return column < 0 ? QString() : row.value(column).toString(); }

}  // namespace

bool TAdressliste::GetListChannelStatistics(desk::ListChannelStatistics& statistics, int& campaignCounter) {
  // Reset before anything can fail, so an early error leaves zeros; campaignCounter is not reset
  // and goes on from the caller's value.
  statistics = {};
  try {
    database::TDATA* data = database::DATA();
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    if (data == nullptr || session == nullptr || session->IBOTransaction() == nullptr)
      throw std::runtime_error("no open tenant");
    db::Statement select(*session->IBOTransaction(), data->SQL_SEARCH->sql());
    // Tested before the cursor opens, so a statement that is no SELECT is never run from here.
    if (select.kind() != db::StatementKind::Select) throw std::runtime_error("the search query is no SELECT");
    db::Cursor row = select.openCursor();
    const int apEmail = row.columnIndex(QStringLiteral("APEMAIL"));
    const int email = row.columnIndex(QStringLiteral("EMAIL"));
    const int fax = row.columnIndex(QStringLiteral("TELEFAX"));
    const int phone = row.columnIndex(QStringLiteral("TELEFON"));
    const int street = row.columnIndex(QStringLiteral("STRASSE"));
    const int zip = row.columnIndex(QStringLiteral("PLZ"));
    const int city = row.columnIndex(QStringLiteral("ORT"));
    const int campaign = row.columnIndex(QStringLiteral("TELEFONAKTION"));
    // With both APEMAIL and EMAIL filled, a row raises email.with by 1, not 2.
    while (row.fetch()) {
      // The contact person's address counts first where the list has one.
      count(statistics.email, !textAt(row, apEmail).isEmpty() || !textAt(row, email).isEmpty());
      count(statistics.fax, !textAt(row, fax).isEmpty());
      count(statistics.tel, !textAt(row, phone).isEmpty());
      count(statistics.street, !textAt(row, street).isEmpty());
      count(statistics.zip, !textAt(row, zip).isEmpty());
      count(statistics.city, !textAt(row, city).isEmpty());
      // An address belongs to a phone campaign when it names one (ids start at 1).
      if (campaign >= 0 && !row.isNull(campaign) && row.value(campaign).toInt() > 0) ++campaignCounter;
    }
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.GetListChannelStatistics"));
    return false;
  }
}

bool TAdressliste::HasEmailAndFax(bool& HasEmail, bool& HasFax) {
  desk::ListChannelStatistics statistics;
  int campaigns = 0;
  const bool counted = GetListChannelStatistics(statistics, campaigns);
  // The flags are set even when the walk failed. True then still holds, but false may only mean
  // that no such row was reached.
  HasEmail = statistics.email.with > 0;
  HasFax = statistics.fax.with > 0;
  return counted;
}

void TAdressliste::SplitSQLLines(const QStringList& Lines, QString& SelectText, QString& WhereText,
                                 QString& OrderText) {
  for (const QString& line : Lines) {
    // The order of the tests decides: a line with both "SELECT" and "WHERE" goes to SelectText
    // only. A text for which no line is found keeps the caller's value.
    if (line.contains(QLatin1String("SELECT")))
      SelectText = line;
    else if (line.contains(QLatin1String("WHERE")))
      WhereText = line;
    else if (line.contains(QLatin1String("ORDER")))
      OrderText = line;
  }
}

}  // namespace velmora::contacts
