#include "desk/entryframes/address_entry_frame.h"

#include "core/controls/shell_open.h"
#include "core/options/velm_options.h"
#include "desk/entryframes/typing_aids.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace velmora::desk {

namespace {

constexpr int kButtonWidth = 25;
constexpr int kRegionWidth = 90;
constexpr int kRegionLabelWidth = 45;
const QString kNotYetAvailable = QStringLiteral("In dieser Version noch nicht verfügbar.");

QToolButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(text);
  button->setToolTip(hint);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

void setWidth(QWidget* widget, int width) { widget->resize(std::max(width, 10), widget->height()); }

void besideOf(QWidget* button, const QWidget* edit, int gap) {
  button->setGeometry(edit->x() + edit->width() + gap, edit->y(), kButtonWidth, edit->height());
}

}  // namespace

AddressEntryFrame::AddressEntryFrame(EntryKind kind, const core::TvelmOptions& options, QWidget* parent)
    : QFrame(parent), options_(options), kind_(kind) {
  kdr_branche = new QComboBox(this);
  kdr_branche->setObjectName(QStringLiteral("kdr_branche"));
  kdr_branche2 = new QLineEdit(this);
  kdr_branche2->setObjectName(QStringLiteral("kdr_branche2"));
  kdr_branche2->setReadOnly(true);
  Button3 = makeButton(this, "Button3", QStringLiteral("..."), QStringLiteral("Branchen bearbeiten"));
  callphone = makeButton(this, "callphone", QStringLiteral("☎"), QStringLiteral("Adresse anrufen"));
  call_handy = makeButton(this, "call_handy", QStringLiteral("☎"), QStringLiteral("Adresse anrufen"));
  btn_emailwrite =
      makeButton(this, "btn_emailwrite", QStringLiteral("@"), QStringLiteral("EMail an Adresse schreiben"));
  btn_internet = makeButton(this, "btn_internet", QStringLiteral("W"), QStringLiteral("Adresse im Internet besuchen"));
  adrlistinfo = new QLabel(this);
  adrlistinfo->setObjectName(QStringLiteral("adrlistinfo"));
  adrlistinfo->setStyleSheet(QStringLiteral("color: #a00000;"));

  connect(btn_internet, &QToolButton::clicked, this, &AddressEntryFrame::btn_internetClick);
  connect(callphone, &QToolButton::clicked, this, &AddressEntryFrame::callphoneClick);
  connect(call_handy, &QToolButton::clicked, this, &AddressEntryFrame::call_handyClick);
  connect(btn_emailwrite, &QToolButton::clicked, this, &AddressEntryFrame::btn_emailwriteClick);
  connect(Button3, &QToolButton::clicked, this, &AddressEntryFrame::Button3Click);
  updateActionButtons();
}

QLabel* AddressEntryFrame::addLabel(const QString& caption, int row, const char* name) {
  auto* label = new QLabel(caption, this);
  if (name) label->setObjectName(QLatin1String(name));
  label->setGeometry(8, rowTop(row) + 3, kFieldLeft - 12, 18);
  return label;
}

dataset::DBEdit* AddressEntryFrame::addEdit(const char* name, const char* field, int row, const QString& hint) {
  auto* edit = new dataset::DBEdit(this);
  edit->setObjectName(QLatin1String(name));
  edit->setDataField(QLatin1String(field));
  edit->setToolTip(hint);
  edit->setGeometry(kFieldLeft, rowTop(row), 200, 22);
  edit->installEventFilter(this);
  edits_.push_back(edit);
  return edit;
}

int AddressEntryFrame::placeAddressRows(int row) {
  addLabel(QStringLiteral("Straße"), row);
  kdr_str = addEdit("kdr_str", "STRASSE", row++, QStringLiteral("Straße und Hausnummer des Kunden"));
  addLabel(QStringLiteral("PLZ / Ort"), row);
  kdr_plz = addEdit("kdr_plz", "PLZ", row, QStringLiteral("Postleitzahl"));
  kdr_ort = addEdit("kdr_ort", "ORT", row++,
                    QStringLiteral("Ort oder Stadt. Länderbezeichnung in Klammern dahinter setzen."));
  landLabel_ = addLabel(QStringLiteral("Land"), row);
  kdr_land = addEdit("kdr_land", "LAND", row);
  regionLabel_ = addLabel(QStringLiteral("Region"), row);
  kdr_region = addEdit("kdr_region", "REGION", row++);
  addLabel(QStringLiteral("Telefon"), row);
  kdr_tel = addEdit("kdr_tel", "TELEFON", row++);
  addLabel(QStringLiteral("Handy"), row);
  kdr_handy = addEdit("kdr_handy", "HANDY", row++);
  for (QLineEdit* number : {static_cast<QLineEdit*>(kdr_tel), static_cast<QLineEdit*>(kdr_handy)})
    connect(number, &QLineEdit::textChanged, this, &AddressEntryFrame::updateActionButtons);
  addLabel(QStringLiteral("Telefax"), row);
  kdr_fax = addEdit("kdr_fax", "TELEFAX", row++);
  addLabel(QStringLiteral("EMail"), row);
  kdr_email = addEdit("kdr_email", "EMAIL", row++, QStringLiteral("EMail-Adresse, z.B. info@beispiel.de"));
  addLabel(QStringLiteral("Internet"), row);
  kdr_net = addEdit("kdr_net", "INTERNET", row++, QStringLiteral("Internetadresse, z.B. www.beispiel.de"));
  addLabel(QStringLiteral("Nummer"), row);
  kdr_nummer =
      addEdit("kdr_nummer", "NUMMER", row++, QStringLiteral("z.B. Kundennummer, Kartennummer, Zugangsnummer, etc."));
  return row;
}

void AddressEntryFrame::placeIndustryRow(int row, const QString& caption) {
  addLabel(caption, row);
  kdr_branche->setGeometry(kFieldLeft, rowTop(row), 200, 22);
  kdr_branche2->setGeometry(kFieldLeft, rowTop(row), 200, 22);
}

void AddressEntryFrame::placeLockText(int row) { adrlistinfo->setGeometry(8, rowTop(row) + 3, 400, 18); }

void AddressEntryFrame::setFrameHeight(int rows) { setMinimumHeight(rowTop(rows) + 4); }

void AddressEntryFrame::setDataSource(dataset::DataSource* source) {
  source_ = source;
  for (dataset::DBEdit* edit : edits_) edit->setDataSource(source);
  auto showLock = [this] {
    adrlistinfo->setText(fieldText(QStringLiteral("TxtSperre")));
    landLabel_->setToolTip(fieldText(QStringLiteral("LAND")));
  };
  if (source) connect(source, &dataset::DataSource::refreshControls, this, showLock);
  showLock();
}

void AddressEntryFrame::setActions(EntryFrameActions actions) {
  actions_ = std::move(actions);
  updateActionButtons();
}

void AddressEntryFrame::setDial(std::function<void(const QString& number)> dial) {
  actions_.dial = std::move(dial);
  updateActionButtons();
}

void AddressEntryFrame::updateActionButtons() {
  auto offer = [](QToolButton* button, bool available, const QString& hint) {
    button->setEnabled(available);
    button->setToolTip(available ? hint : hint + QStringLiteral(" – ") + kNotYetAvailable);
  };
  // A call button needs the telephony and a number in its field.
  offer(callphone, bool(actions_.dial), QStringLiteral("Adresse anrufen"));
  offer(call_handy, bool(actions_.dial), QStringLiteral("Adresse anrufen"));
  callphone->setEnabled(canCall(QStringLiteral("TELEFON")));
  call_handy->setEnabled(canCall(QStringLiteral("HANDY")));
  offer(btn_emailwrite, bool(actions_.writeEmail), QStringLiteral("EMail an Adresse schreiben"));
  offer(Button3, bool(actions_.editIndustries), QStringLiteral("Branchen bearbeiten"));
}

bool AddressEntryFrame::canCall(const QString& field) const {
  const dataset::DBEdit* number = field == QLatin1String("HANDY") ? kdr_handy : kdr_tel;
  return actions_.dial && number != nullptr && !number->text().trimmed().isEmpty();
}

QString AddressEntryFrame::fieldText(const QString& field) const {
  if (!source_ || !source_->dataset() || !source_->dataset()->Active()) return QString();
  dataset::Field* f = source_->dataset()->findField(field);
  return f ? f->asString() : QString();
}

dataset::DBEdit* AddressEntryFrame::editFor(const QString& field) const {
  for (dataset::DBEdit* edit : edits_)
    if (edit->dataField().compare(field, Qt::CaseInsensitive) == 0) return edit;
  return nullptr;
}

bool AddressEntryFrame::CheckInput() {
  const auto failure = firstFailingEntryCheck(
      kind_, [this](const QString& field) { return fieldText(field); }, EntryCheckOptions::from(options_));
  if (!failure) return true;
  showBubbleAt(editFor(failure->field), failure->title, failure->text);
  return false;
}

void AddressEntryFrame::showBubbleAt(QWidget* field, const QString& title, const QString& text) {
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      scroll->ensureWidgetVisible(field);
      break;
    }
  }
  if (bubble_) bubble_(field, title, text);
}

void AddressEntryFrame::setInputMode(bool on) {
  inputMode_ = on;
  kdr_branche->setVisible(on);
  kdr_branche2->setVisible(!on);
}

void AddressEntryFrame::setIndustries(const QList<QPair<int, QString>>& industries) {
  const int chosen = chosenIndustry();
  kdr_branche->clear();
  for (const auto& [id, name] : industries) kdr_branche->addItem(name, id);
  selectIndustry(chosen);
}

void AddressEntryFrame::selectIndustry(int id) {
  kdr_branche->setCurrentIndex(id < 0 ? -1 : kdr_branche->findData(id));
  kdr_branche2->setText(kdr_branche->currentText());
}

int AddressEntryFrame::chosenIndustry() const {
  return kdr_branche->currentIndex() < 0 ? -1 : kdr_branche->currentData().toInt();
}

void AddressEntryFrame::ArrangeControls() { ArrangeControls(parentWidget() ? parentWidget()->width() : width()); }

void AddressEntryFrame::ArrangeControls(int width) { arrangeCommon(width); }

void AddressEntryFrame::arrangeCommon(int width) {
  for (dataset::DBEdit* edit : edits_) setWidth(edit, width - 116);
  for (QWidget* shorter :
       {static_cast<QWidget*>(kdr_tel), static_cast<QWidget*>(kdr_handy), static_cast<QWidget*>(kdr_email),
        static_cast<QWidget*>(kdr_net), static_cast<QWidget*>(kdr_branche), static_cast<QWidget*>(kdr_branche2)})
    setWidth(shorter, width - 143);
  setWidth(kdr_plz, 49);
  kdr_ort->setGeometry(kdr_plz->x() + 49 + 7, kdr_ort->y(), std::max(kdr_name2->width() - 49 - 7, 10),
                       kdr_ort->height());
  besideOf(callphone, kdr_tel, 2);
  besideOf(call_handy, kdr_handy, 2);
  besideOf(btn_emailwrite, kdr_email, 2);
  besideOf(btn_internet, kdr_net, 2);
  besideOf(Button3, kdr_branche2, 4);

  // Country, region label and region share the street's width.
  const int gaps = kind_ == EntryKind::Company ? 16 : 3;
  setWidth(kdr_land, kdr_str->width() - kRegionWidth - kRegionLabelWidth - gaps);
  kdr_region->setGeometry(kdr_str->x() + kdr_str->width() - kRegionWidth, kdr_land->y(), kRegionWidth,
                          kdr_land->height());
  regionLabel_->setGeometry(kdr_region->x() - kRegionLabelWidth - gaps / 2, regionLabel_->y(), kRegionLabelWidth,
                            regionLabel_->height());
  adrlistinfo->resize(std::max(width - 16, 10), adrlistinfo->height());
}

void AddressEntryFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (!parentWidget()) ArrangeControls(width());
}

void AddressEntryFrame::installTypingAids(const QStringList& upperFields) {
  for (const QString& field : upperFields) {
    dataset::DBEdit* edit = editFor(field);
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
      if (!inputMode_ || !options_.UseKeyAssist) return;
      if (const auto upper = upperSingleCharacter(text)) writeAid(edit, *upper);
    });
  }
}

bool AddressEntryFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && inputMode_) {
    if (watched == kdr_tel) enterPhoneField(kdr_tel, kdr_fax);
    if (watched == kdr_fax) enterPhoneField(kdr_fax, kdr_tel);
    if (watched == kdr_net) enterWebField();
  }
  return QFrame::eventFilter(watched, event);
}

void AddressEntryFrame::enterPhoneField(dataset::DBEdit* entered, dataset::DBEdit* other) {
  const auto prefix = prefixFromOtherNumber(fieldText(entered->dataField()), fieldText(other->dataField()));
  if (!prefix) return;
  writeAid(entered, *prefix);
  entered->setCursorPosition(int(entered->text().size()));
}

void AddressEntryFrame::enterWebField() {
  if (!options_.UseKeyAssist) return;
  const auto web = webAddressFromEmail(fieldText(QStringLiteral("INTERNET")), fieldText(QStringLiteral("EMAIL")));
  if (!web) return;
  writeAid(kdr_net, *web);
  // Focus-in selects after this handler; select once the focus has settled.
  QTimer::singleShot(0, kdr_net, [edit = kdr_net] { edit->selectAll(); });
  kdr_net->selectAll();
}

void AddressEntryFrame::writeAid(dataset::DBEdit* edit, const QString& text) {
  const int caret = edit->cursorPosition();
  if (!edit->link().write(text)) return;
  edit->setText(text);
  edit->setCursorPosition(std::min(caret, int(text.size())));
}

void AddressEntryFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  QFrame::mouseDoubleClickEvent(event);
  Q_EMIT FrameDblClick();
}

void AddressEntryFrame::btn_internetClick() {
  const QString address = fieldText(QStringLiteral("INTERNET"));
  if (const auto problem = webAddressProblem(address)) {
    showBubbleAt(kdr_net, problem->title, problem->text);
    return;
  }
  core::OpenWebSite(address.trimmed(), window());
}

void AddressEntryFrame::callphoneClick() {
  if (actions_.dial) actions_.dial(fieldText(QStringLiteral("TELEFON")));
}

void AddressEntryFrame::call_handyClick() {
  if (actions_.dial) actions_.dial(fieldText(QStringLiteral("HANDY")));
}

void AddressEntryFrame::btn_emailwriteClick() {
  if (actions_.writeEmail) actions_.writeEmail(fieldText(QStringLiteral("EMAIL")));
}

void AddressEntryFrame::Button3Click() {
  if (actions_.editIndustries) actions_.editIndustries();
}

}  // namespace velmora::desk
