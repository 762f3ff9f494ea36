#pragma once

#include "desk/entryframes/entry_checks.h"

#include <QFrame>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::dataset {
class DataSource;
class DBEdit;
}  // namespace velmora::dataset

// What the company and the private-person frame share: the data-aware
// edits of the address (bound to the card's ADRESSE source), the industry
// combo with its display twin, the buttons beside phone, e-mail and web
// address, the input check and the typing aids.
//
// The frames live in fixed positions like the desktop's other bands: a
// label column on the left, the fields from x = 108, one row per 24 pixels;
// ArrangeControls fits the widths to the parent's width.
namespace velmora::desk {

// The actions of the buttons that belong to other services (telephony,
// e-mail, the industry editor). A button whose action is not set is
// disabled.
struct EntryFrameActions {
  std::function<void(const QString& number)> dial;
  std::function<void(const QString& address)> writeEmail;
  std::function<void()> editIndustries;
};

// Shows the hint bubble of a failing check beside the field.
using EntryBubble = std::function<void(QWidget* field, const QString& title, const QString& text)>;

class AddressEntryFrame : public QFrame {
  Q_OBJECT

 public:
  dataset::DBEdit *kdr_name = nullptr, *kdr_name2 = nullptr, *kdr_str = nullptr, *kdr_plz = nullptr, *kdr_ort = nullptr,
                  *kdr_tel = nullptr, *kdr_handy = nullptr, *kdr_fax = nullptr, *kdr_email = nullptr,
                  *kdr_net = nullptr, *kdr_nummer = nullptr, *kdr_land = nullptr, *kdr_region = nullptr;
  QComboBox* kdr_branche = nullptr;
  QLineEdit* kdr_branche2 = nullptr;
  QToolButton *Button3 = nullptr, *callphone = nullptr, *call_handy = nullptr, *btn_emailwrite = nullptr,
              *btn_internet = nullptr;
  QLabel* adrlistinfo = nullptr;

  EntryKind kind() const { return kind_; }
  // Binds every data-aware control to the source (ADRESSE of the card).
  void setDataSource(dataset::DataSource* source);
  dataset::DataSource* dataSource() const { return source_; }
  void setActions(EntryFrameActions actions);
  // The call action alone (the telephony comes and goes with its option).
  void setDial(std::function<void(const QString& number)> dial);
  void setBubble(EntryBubble bubble) { bubble_ = std::move(bubble); }

  // The input check of a new address: the first failing field is scrolled
  // into view and gets the bubble; false then.
  bool CheckInput();

  // Input mode (new or edit address): the input combos instead of their
  // display twins, and the typing aids work.
  virtual void setInputMode(bool on);
  bool inputMode() const { return inputMode_; }

  // The industries to choose from (id, name); the selection by id (-1: none).
  void setIndustries(const QList<QPair<int, QString>>& industries);
  void selectIndustry(int id);
  // The chosen industry's id; -1 when none is chosen.
  int chosenIndustry() const;

  // Fits the widths to the parent's width (the frame's own without a parent).
  void ArrangeControls();
  virtual void ArrangeControls(int width);

  // The data-aware edit bound to a column of ADRESSE; null for another name.
  dataset::DBEdit* editFor(const QString& field) const;
  // Whether the call button of TELEFON or HANDY would dial: the telephony
  // is there and the field holds a number.
  bool canCall(const QString& field) const;

 Q_SIGNALS:
  // A double click on the frame (start editing, or save while entering).
  void FrameDblClick();

 public Q_SLOTS:
  void btn_internetClick();
  void callphoneClick();
  void call_handyClick();
  void btn_emailwriteClick();
  void Button3Click();

 protected:
  AddressEntryFrame(EntryKind kind, const core::TvelmOptions& options, QWidget* parent);

  // Rows of the layout.
  static constexpr int kFieldLeft = 108;
  static constexpr int kRowHeight = 24;
  static int rowTop(int row) { return 4 + row * kRowHeight; }
  QLabel* addLabel(const QString& caption, int row, const char* name = nullptr);
  dataset::DBEdit* addEdit(const char* name, const char* field, int row, const QString& hint = QString());
  // Places the common rows from `firstRow` on (street to number); returns the next row.
  int placeAddressRows(int firstRow);
  void placeIndustryRow(int row, const QString& caption);
  void placeLockText(int row);
  void setFrameHeight(int rows);

  // Widths of the common controls for a parent width.
  void arrangeCommon(int width);

  // The typing aids; edits of `upperFields` get the single-character aid.
  void installTypingAids(const QStringList& upperFields);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  const core::TvelmOptions& options_;

 private:
  void enterPhoneField(dataset::DBEdit* entered, dataset::DBEdit* other);
  void enterWebField();
  // Writes a typing aid's text into the field and the edit.
  void writeAid(dataset::DBEdit* edit, const QString& text);
  QString fieldText(const QString& field) const;
  void showBubbleAt(QWidget* field, const QString& title, const QString& text);
  void updateActionButtons();

  EntryKind kind_;
  dataset::DataSource* source_ = nullptr;
  std::vector<dataset::DBEdit*> edits_;
  EntryFrameActions actions_;
  EntryBubble bubble_;
  bool inputMode_ = false;
  QLabel* landLabel_ = nullptr;
  QLabel* regionLabel_ = nullptr;
};

}  // namespace velmora::desk
