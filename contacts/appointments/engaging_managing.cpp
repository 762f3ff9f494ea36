/*
 * Turns the chosen view into a bound SQL statement, has a worker thread read it, and adds the rows
 * to the tree widget in short turns of the event loop. The range getters record the view,
 * ShowRange() builds the statement and LoadList() starts the fill; takeRows() then repeats until
 * fillDone() closes it. generation_ and accepting_ decide whether arriving rows still count. The
 * worker touches neither these nor rows_: it shares just the fill's buffer, under its mutex.
 */
#include "contacts/appointments/engaging_managing.h"

#include "contacts/appointments/display_date.h"
#include "contacts/appointments/engaging_refresh_thread.h"
#include "contacts/appointments/engaging_rows.h"
#include "core/config/velm_xml.h"
#include "core/console/system_console.h"
#include "core/dates/date_tools.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "database/session/system_data.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QMutexLocker>
#include <QScrollBar>
#include <QTreeWidget>

#include <utility>

namespace velmora::contacts {

namespace {

const QString kDefaultDisplayFormat = QStringLiteral("ddd, d. mmm yy");

QString isoLiteral(const QDate& date) { return QLatin1Char('\'') + date.toString(Qt::ISODate) + QLatin1Char('\''); }

}  // namespace

TEngagingManaging::TEngagingManaging(QObject* parent)
    : QObject(parent), consoleError(core::ConsoleError), displayFormat_(kDefaultDisplayFormat) {
  // The configured date format of the list, when the configuration service runs.
  if (core::TvelmXML* configuration = core::GetXMLService())
    setDisplayFormat(configuration->ReadValue(QStringLiteral("CFG:GUI"), QStringLiteral("spec1_format")));
}

// All threads are asked to stop before the first wait, so they wind down side by side. The waits
// must come before fills_ is destroyed, because a QThread may not be deleted while it runs.
TEngagingManaging::~TEngagingManaging() {
  for (auto& fill : fills_) fill->requestInterruption();
  for (auto& fill : fills_) fill->wait();
}

void TEngagingManaging::setConnectionParams(std::function<db::ConnectionParams()> params) {
  params_ = std::move(params);
}

void TEngagingManaging::setMainConnection(std::function<db::Connection*()> connection) {
  connection_ = std::move(connection);
}

db::Connection* TEngagingManaging::mainConnection() const {
  if (connection_) return connection_();
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  return session ? &session->IBODatabase : nullptr;
}

db::ConnectionParams TEngagingManaging::connectionParams() const {
  if (params_) return params_();
  db::Connection* connection = mainConnection();
  // Thrown inside startFill(), this ends in the handler of LoadList(), which reports it on the
  // console.
  if (!connection) throw std::runtime_error("no database session");
  return connection->params();
}

void TEngagingManaging::setListView(QTreeWidget* view) {
  // Setting the same view again returns before StopRefresh(), so it leaves a running fill alone.
  if (view == listView_) return;
  StopRefresh();
  listView_ = view;
  // Every item is one line with a picture: the view need not measure each
  // row, which keeps its layout after each part of a fill cheap.
  if (view) view->setUniformRowHeights(true);
}

QTreeWidget* TEngagingManaging::ListView() const { return listView_.data(); }

void TEngagingManaging::setDisplayFormat(const QString& format) {
  displayFormat_ = format.isEmpty() ? kDefaultDisplayFormat : format;
  // A null text makes displayDate() format again even if the next row has the same date as the
  // last one.
  formattedText_ = QString();
}

QString TEngagingManaging::displayDate(const QDate& date) const {
  // A list holds runs of one date: each is formatted once.
  if (date != formattedDate_ || formattedText_.isNull()) {
    formattedDate_ = date;
    formattedText_ = formatSystemDate(date, displayFormat_);
  }
  return formattedText_;
}

QDate TEngagingManaging::today() const { return today_ ? today_() : QDate::currentDate(); }

// --- Views ---

EngagingRange TEngagingManaging::GetTodayRange() {
  view_ = TEView::evToday;
  return {today(), today()};
}

EngagingRange TEngagingManaging::GetTomorrowRange() {
  view_ = TEView::evTomorrow;
  const QDate tomorrow = core::MoveDate(today(), 1);
  return {tomorrow, tomorrow};
}

EngagingRange TEngagingManaging::GetTodayTomorrowRange() {
  view_ = TEView::evTomorToday;
  return {today(), core::MoveDate(today(), 1)};
}

EngagingRange TEngagingManaging::GetWeekRange() {
  view_ = TEView::evWeek;
  // dayOfWeek() counts Monday 1 to Sunday 7, so a Sunday closes its week.
  const QDate monday = core::MoveDate(today(), 1 - today().dayOfWeek());
  // On a Wednesday 1 - 3 goes back two days to Monday; on a Sunday 1 - 7 goes back six. Six days
  // more is the Sunday of that week.
  return {monday, core::MoveDate(monday, 6)};
}

EngagingRange TEngagingManaging::GetMonthRange() {
  view_ = TEView::evMonth;
  EngagingRange range;
  core::GetDatesBetween(month_, year_, range.from, range.to);
  return range;
}

EngagingRange TEngagingManaging::GetYearRange() {
  view_ = TEView::evYear;
  return {QDate(year_, 1, 1), QDate(year_, 12, 31)};
}

// Only stores the range and the view. ShowRange() does not touch view_, so a free range must be
// set here first for Refresh() to repeat it.
void TEngagingManaging::SetRange(const QDate& From, const QDate& To) {
  view_ = TEView::evRange;
  range1_ = From;
  range2_ = To;
}

// --- Statements ---

void TEngagingManaging::BuildRangeSQL(const EngagingRange& Range) {
  sql_.clear();
  sqlValues_.clear();
  // QDate(0, 1, 1), for instance, is invalid, as there is no year 0. sql_ is already empty at this
  // point, so LoadList() clears the list and starts no thread.
  if (!Range.from.isValid() || !Range.to.isValid()) {
    core::ConsoleLog(QStringLiteral("Die Daten konnten nicht korrekt gelesen werden. Betrifft Termine."), 1);
    return;
  }
  // One template serves both texts: with placeholders it becomes the statement, with ISO literals
  // the readable condition in lastWhere_. BETWEEN includes both ends, so a single day is given as
  // the same date twice.
  const QString condition =
      QStringLiteral("WHERE T.Adress_Idv = A.Adress_Id And T.Datum BETWEEN %1 AND %2 AND T.Inhaber=");
  sql_ = detail::engagingSelect() + u'\n' + condition.arg(QStringLiteral(":DATUM_VON"), QStringLiteral(":DATUM_BIS")) +
         QStringLiteral(":INHABER\n") + detail::engagingOrder();
  // The keys are the placeholder names without the colon; the worker binds each by its key.
  sqlValues_ = {{QStringLiteral("DATUM_VON"), Range.from},
                {QStringLiteral("DATUM_BIS"), Range.to},
                {QStringLiteral("INHABER"), user_}};
  lastWhere_ = condition.arg(isoLiteral(Range.from), isoLiteral(Range.to)) + QString::number(user_);
}

void TEngagingManaging::BuildOverdueSQL() {
  sql_.clear();
  sqlValues_.clear();
  const QDate day = today();
  if (!day.isValid()) {
    consoleError(QStringLiteral("Die Daten konnten nicht korrekt gelesen werden. Betrifft Termine."));
    return;
  }
  // Strictly before today: an appointment of the current day is not overdue, whatever its time.
  const QString condition = QStringLiteral("WHERE T.Adress_Idv = A.Adress_Id And T.Datum < %1 AND T.Inhaber=");
  sql_ = detail::engagingSelect() + u'\n' + condition.arg(QStringLiteral(":HEUTE")) + QStringLiteral(":INHABER\n") +
         detail::engagingOrder();
  sqlValues_ = {{QStringLiteral("HEUTE"), day}, {QStringLiteral("INHABER"), user_}};
  lastWhere_ = condition.arg(isoLiteral(day)) + QString::number(user_);
}

// --- Loading ---

void TEngagingManaging::ShowRange(const EngagingRange& Range) {
  BuildRangeSQL(Range);
  LoadList(true);
}

void TEngagingManaging::ShowOverdue() {
  view_ = TEView::evOldEngaging;
  BuildOverdueSQL();
  LoadList(true);
}

// The ranges are worked out anew rather than remembered, so after midnight "today" moves on to the
// new day, and the month and year views follow the current month_ and year_.
void TEngagingManaging::Refresh() {
  switch (view_) {
    case TEView::evToday: ShowRange(GetTodayRange()); break;
    case TEView::evTomorrow: ShowRange(GetTomorrowRange()); break;
    case TEView::evTomorToday: ShowRange(GetTodayTomorrowRange()); break;
    case TEView::evWeek: ShowRange(GetWeekRange()); break;
    case TEView::evMonth: ShowRange(GetMonthRange()); break;
    case TEView::evYear: ShowRange(GetYearRange()); break;
    case TEView::evRange:
      SetRange(range1_, range2_);
      ShowRange({range1_, range2_});
      break;
    case TEView::evOldEngaging: ShowOverdue(); break;
  }
}

void TEngagingManaging::KeepPosition() {
  // Without a current item the index kept earlier stays in force.
  if (!listView_ || !listView_->currentItem()) return;
  keptIndex_ = listView_->indexOfTopLevelItem(listView_->currentItem());
}

void TEngagingManaging::StopRefresh() {
  accepting_ = false;
  // The last fill is enough: each earlier one was asked to stop by the LoadList() call that
  // started its successor. The state stays psRun until the reader's final hand-over reaches
  // fillDone().
  if (!fills_.empty()) fills_.back()->requestInterruption();
}

void TEngagingManaging::LoadList(bool Clear) {
  // The running fill ends first: its queued rows are dropped, so the rows
  // list below holds this load's rows only.
  StopRefresh();
  // accepting_ alone could not hold back old rows, since startFill() sets it again. With the count
  // raised from 4 to 5, a queued takeRows() call of fill 4 still empties its buffer but adds
  // nothing.
  ++generation_;
  if (listView_ && Clear) {
    listView_->setUpdatesEnabled(false);
    listView_->clear();
    listView_->setUpdatesEnabled(true);
  }
  rows_.clear();
  if (!sql_.isEmpty()) {
    try {
      startFill();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("TEngagingManaging.LoadList"));
      consoleError(QStringLiteral("Termine konnten nicht geladen werden; Prüfe Serverkommunikation."));
    }
  }
  Q_EMIT listChanged();
}

void TEngagingManaging::startFill() {
  // Threads that have ended are freed here, on the main thread.
  std::erase_if(fills_, [](const std::unique_ptr<TEngagingRefreshThread>& fill) { return fill->isFinished(); });
  // The thread gets its own copies of the statement and values, so building the next statement
  // cannot disturb a reader that is still stopping.
  auto fill = std::make_unique<TEngagingRefreshThread>(*this, generation_, connectionParams(), sql_, sqlValues_);
  state_ = TPState::psRun;
  accepting_ = true;
  fill->start();
  fills_.push_back(std::move(fill));
}

void TEngagingManaging::takeRows(quint64 generation, const std::shared_ptr<EngagingFillBuffer>& buffer) {
  // A turn adds rows for a few milliseconds (at most the batch size), so the
  // window keeps answering while the list grows; the view lays its items out
  // again after each turn, which makes few large turns cheaper than many.
  constexpr qint64 kTurnNs = 8'000'000;
  // The clock is read after every 64th row rather than each one: at most 78 times in a full batch
  // of 5000. A turn thus takes at least 64 rows if that many are there and the batch size allows
  // it, so a slow turn still makes progress.
  constexpr int kRowsPerClockCheck = 64;
  const bool adding = generation == generation_ && accepting_;
  QElapsedTimer turn;
  turn.start();
  QList<QTreeWidgetItem*> items;
  bool ended = false;
  bool rowsLeft = false;
  QString error;
  {
    QMutexLocker lock(&buffer->mutex);
    int taken = 0;
    // Rows of a dropped fill pass through the same loop and limits; they are taken out and
    // discarded.
    while (!buffer->rows.empty() && taken < batchSize_) {
      TEngaging row = std::move(buffer->rows.front());
      buffer->rows.pop_front();
      ++taken;
      if (adding) {
        if (listView_) items.append(makeItem(row));
        rows_.push_back(std::move(row));
      }
      if (taken % kRowsPerClockCheck == 0 && turn.nsecsElapsed() > kTurnNs) break;
    }
    // The reader may be finished while rows still wait. The fill counts as ended only once the
    // buffer is empty, so fillDone() sees the complete rows_.
    ended = buffer->ended && buffer->rows.empty();
    error = buffer->error;
    rowsLeft = !buffer->rows.empty();
    // With rows left the next turn is queued here (after the events that
    // wait now); otherwise the reader queues one when it has more.
    buffer->takeQueued = rowsLeft;
  }
  // The lock is released by now, so the reader can publish while the view inserts the items. This
  // also comes before fillDone(), which scrolls and needs the last items in place.
  if (listView_ && !items.isEmpty()) listView_->addTopLevelItems(items);
  if (ended) {
    fillDone(generation, error);
    return;
  }
  // takeQueued was left true above, so publish() will not queue a second call beside this one. The
  // lambda's shared pointer keeps the buffer alive even if the thread object is freed first.
  if (rowsLeft)
    QMetaObject::invokeMethod(
        this, [this, generation, buffer] { takeRows(generation, buffer); }, Qt::QueuedConnection);
}

void TEngagingManaging::fillDone(quint64 generation, const QString& error) {
  // The end of a replaced fill must not mark the newer one as stopped.
  if (generation != generation_) return;
  state_ = TPState::psStopped;
  accepting_ = false;
  // After StopRefresh() this is the number of rows added up to the stop.
  lastCount_ = static_cast<int>(rows_.size());
  if (!error.isEmpty()) {
    core::ConsoleLog(QStringLiteral("EXCEPTION:AUTOHANDLE:COMPONENT=TEngagingManaging.LoadList:ERROR=") + error, 1);
    consoleError(QStringLiteral("Termine konnten nicht geladen werden; Prüfe Serverkommunikation."));
  }
  scrollToKeptPosition();
  Q_EMIT listChanged();
}

// The item has no parent yet; the tree widget takes ownership when takeRows() inserts it.
QTreeWidgetItem* TEngagingManaging::makeItem(const TEngaging& row) const {
  auto* item = new QTreeWidgetItem;
  // Art is used as an index into the pictures, so a negative or too large value leaves the item
  // without one.
  if (symbols_ && row.Art >= 0 && row.Art < symbols_->size()) item->setIcon(0, symbols_->at(row.Art));
  item->setText(1, displayDate(row.Datum));
  item->setText(2, row.hasTime() ? row.Uhrzeit.toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("-----"));
  item->setText(3, row.AddressName);
  item->setText(4, row.Betreff);
  item->setData(0, Qt::UserRole, row.AdressId);
  item->setData(0, Qt::UserRole + 1, row.TerminId);
  return item;
}

void TEngagingManaging::scrollToKeptPosition() {
  if (!listView_ || keptIndex_ < 0 || listView_->topLevelItemCount() == 0) return;
  // The kept value is a row number, not an appointment. If row 12 was kept and the new list has 10
  // rows, index 9 is shown. The selection is not restored.
  const int index = qMin(keptIndex_, listView_->topLevelItemCount() - 1);
  listView_->scrollToItem(listView_->topLevelItem(index));
}

}  // namespace velmora::contacts
