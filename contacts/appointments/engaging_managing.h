#pragma once

#include "contacts/appointments/engaging_row.h"
#include "platform/db/value.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QIcon;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::db {
class Connection;
struct ConnectionParams;
}  // namespace velmora::db

namespace velmora::contacts {

// The view the appointment list shows; the order is part of the saved
// settings and of the main window's view list.
enum class TEView { evToday, evTomorrow, evTomorToday, evMonth, evYear, evOldEngaging, evWeek, evRange };
enum class TPState { psRun, psStopped };

struct EngagingRange {
  QDate from;
  QDate to;
  friend bool operator==(const EngagingRange&, const EngagingRange&) = default;
};

class TEngagingRefreshThread;
struct EngagingFillBuffer;

// The main window's appointment list: builds the statement of the chosen
// view, reads the rows and fills the list view.
//
// Loading never blocks the main thread: a worker thread reads the rows on a
// pooled private connection and hands them over in small batches by queued
// calls; the main thread adds the items. A new load stops the running fill
// first; rows of a stopped fill that are still queued are dropped, so the
// rows list only ever holds the rows of the latest load.
//
// List items: column 0 carries the kind's picture, columns 1..4 the date,
// the time or "-----", the address name and the subject;
// data(0, Qt::UserRole) is the address id, data(0, Qt::UserRole + 1) the
// appointment id (TERMIN_UD).
class TEngagingManaging : public QObject {
  Q_OBJECT

 public:
  explicit TEngagingManaging(QObject* parent = nullptr);
  // Stops a running fill and waits for its thread.
  ~TEngagingManaging() override;

  // Where the rows come from. Without a setting the session's connection
  // (SYSTEMDATA()) is used: its parameters for the worker's pooled
  // connection, the connection itself for the reminder query.
  void setConnectionParams(std::function<db::ConnectionParams()> params);
  void setMainConnection(std::function<db::Connection*()> connection);
  // How the system console shows an error (core::ConsoleError by default).
  std::function<void(const QString&)> consoleError;

  // --- Views: each sets SelectedView and gives its range; nothing is loaded.
  EngagingRange GetTodayRange();
  EngagingRange GetTomorrowRange();
  EngagingRange GetTodayTomorrowRange();
  // Monday to Sunday of the week that holds today (on a Sunday, the week
  // that ends with it).
  EngagingRange GetWeekRange();
  EngagingRange GetMonthRange();                      // Month/Year
  EngagingRange GetYearRange();                       // Year
  void SetRange(const QDate& From, const QDate& To);  // evRange

  // --- Loading.
  void ShowRange(const EngagingRange& Range);
  void ShowOverdue();
  void BuildRangeSQL(const EngagingRange& Range);
  void BuildOverdueSQL();
  // Clears the list view (when Clear), starts reading the current
  // statement and returns at once; listChanged() follows at once and again
  // when the fill has ended.
  void LoadList(bool Clear);
  // The range of SelectedView again, shown; scrolls back to a kept position.
  void Refresh();
  void KeepPosition();
  void StopRefresh();
  bool IsRunning() const { return state_ == TPState::psRun; }
  TPState ProcessState() const { return state_; }

  // --- Reminders: the appointments other users gave to User that its
  // owner has not yet opened (VISITED 1); nullopt when none or on an error.
  std::optional<std::vector<TEngaging>> GetAssignedAppointments() const;
  // Clears the menu, enables it only with rows and adds one action per row;
  // an action's data() is QVariantList{TERMIN_UD, address id}.
  void FillAppointmentMenu(QMenu* menu, const std::vector<TEngaging>& rows,
                           const std::function<void(QAction*)>& onClick) const;
  // "Heute" or the date in the display format, " um " + time for a timed
  // row, " - " + subject + " von " + the creator's name.
  QString reminderCaption(const TEngaging& row, const QString& creatorName) const;

  // --- Settings and results.
  // The list view to fill (may be null); it gets uniform row heights.
  // Changing it stops a running fill.
  void setListView(QTreeWidget* view);
  QTreeWidget* ListView() const;
  void setUser(int user) { user_ = user; }
  int User() const { return user_; }
  void setMonth(int month) { month_ = month; }
  int Month() const { return month_; }
  void setYear(int year) { year_ = year; }
  int Year() const { return year_; }
  void setSelectedView(TEView view) { view_ = view; }
  TEView SelectedView() const { return view_; }
  QDate Range1() const { return range1_; }
  QDate Range2() const { return range2_; }
  // The number of rows of the last load (-1 before the first has ended).
  int LastCount() const { return lastCount_; }
  // The condition of the last list statement as SQL text, the values as
  // literals of the program's making (ISO dates, the user's number), for
  // the printed list.
  QString LastWhere() const { return lastWhere_; }
  // The rows of the last load, in list order.
  const std::vector<TEngaging>& Rows() const { return rows_; }
  // The pictures by ART; a kind without picture gets none.
  void setSymbolImages(const QList<QIcon>* images) { symbols_ = images; }
  // The date format of the list in the system's notation: "spec1_format"
  // of "CFG:GUI" when the configuration service runs, else (and for an
  // empty setting) "ddd, d. mmm yy".
  void setDisplayFormat(const QString& format);
  QString displayDate(const QDate& date) const;

  // The most rows the main thread adds per event-loop turn of a fill (5 000
  // by default; a turn also ends after a few milliseconds).
  void setFillBatchSize(int rows) { batchSize_ = rows > 0 ? rows : 1; }

  // Today for the views; the clock by default (tests set a day).
  void setToday(std::function<QDate()> today) { today_ = std::move(today); }

 Q_SIGNALS:
  // The list changed: the window updates its buttons and the count.
  void listChanged();

 private:
  friend class TEngagingRefreshThread;

  QDate today() const;
  void startFill();
  // One turn of the main thread's part of a fill: takes up to the batch
  // size of the read rows, adds their items, and queues the next turn while
  // rows are left; after the last row the fill has ended.
  void takeRows(quint64 generation, const std::shared_ptr<EngagingFillBuffer>& buffer);
  void fillDone(quint64 generation, const QString& error);  // empty: no error
  QTreeWidgetItem* makeItem(const TEngaging& row) const;
  void scrollToKeptPosition();
  db::Connection* mainConnection() const;
  db::ConnectionParams connectionParams() const;

  QPointer<QTreeWidget> listView_;
  TEView view_ = TEView::evToday;
  int month_ = 1;
  int year_ = 2002;
  QDate range1_, range2_;
  int user_ = 0;
  TPState state_ = TPState::psStopped;
  int lastCount_ = -1;
  QString lastWhere_;
  QString sql_;
  std::vector<TEngaging> rows_;
  std::vector<std::unique_ptr<TEngagingRefreshThread>> fills_;  // the current one last
  quint64 generation_ = 0;
  int keptIndex_ = -1;
  int batchSize_ = 5000;
  bool accepting_ = false;  // the current fill may still add items
  QHash<QString, db::Value> sqlValues_;
  const QList<QIcon>* symbols_ = nullptr;
  QString displayFormat_;
  mutable QDate formattedDate_;  // the last date displayDate() wrote, and its text
  mutable QString formattedText_;
  std::function<QDate()> today_;
  std::function<db::ConnectionParams()> params_;
  std::function<db::Connection*()> connection_;
};

}  // namespace velmora::contacts
