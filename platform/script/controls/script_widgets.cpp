#include "platform/script/controls/script_widgets.h"

#include "platform/script/controls/event_hub.h"
#include "platform/script/script_error.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace velmora::script::controls {

// ---- TForm ----

ScriptForm::ScriptForm(QWidget* parent) : QDialog(parent) {}

void ScriptForm::setModalResult(int result) {
  modalResult_ = result;
  if (result != 0 && isModal() && isVisible()) done(result);
}

int ScriptForm::showModal() {
  modalResult_ = 0;
  const int result = exec();
  // Closing the window without a modal result counts as Cancel.
  if (modalResult_ == 0) modalResult_ = result == QDialog::Rejected ? 2 : result;
  return modalResult_;
}

void ScriptForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (position == poDesigned) return;
  QRect area;
  if ((position == poOwnerFormCenter || position == poMainFormCenter) && parentWidget())
    area = parentWidget()->window()->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isValid()) move(area.center() - rect().center());
}

// ---- TPanel ----

ScriptPanel::ScriptPanel(QWidget* parent) : QFrame(parent) { setBevelOuter(bvRaised); }

void ScriptPanel::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void ScriptPanel::setBevelOuter(int bevel) {
  bevelOuter_ = bevel;
  switch (bevel) {
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    default: setFrameStyle(QFrame::NoFrame);
  }
}

void ScriptPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  painter.drawText(contentsRect(), int(alignment), caption_);
}

// ---- TLabel ----

void ScriptLabel::setCaption(const QString& caption) {
  setText(caption);
  if (autoSize && !wordWrap()) adjustSize();
}

// ---- TButton ----

ScriptButton::ScriptButton(QWidget* parent) : QPushButton(parent) {
  setProperty(kOwnClickProperty, true);
  connect(this, &QPushButton::clicked, this, &ScriptButton::clickedByUser);
}

void ScriptButton::clickedByUser() {
  QPointer<ScriptButton> self(this);
  if (EventHub* hub = EventHub::find(this)) hub->fire(QString::fromLatin1(kOnClick));
  if (!self) return;
  const int result = cancel && modalResult == 0 ? 2 : modalResult;
  if (result == 0) return;
  if (auto* form = qobject_cast<ScriptForm*>(window())) form->setModalResult(result);
}

// ---- TRadioGroup ----

ScriptRadioGroup::ScriptRadioGroup(QWidget* parent) : QGroupBox(parent) { setProperty(kOwnClickProperty, true); }

void ScriptRadioGroup::setItems(const QStringList& items) {
  const int keep = itemIndex();
  items_ = items;
  rebuild();
  if (keep >= 0 && keep < buttons_.size()) setItemIndex(keep);
}

int ScriptRadioGroup::itemIndex() const {
  for (int i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return i;
  return -1;
}

void ScriptRadioGroup::setItemIndex(int index) {
  EventHub::Silence silence(this);
  if (index >= 0 && index < buttons_.size()) {
    buttons_[index]->setChecked(true);
    return;
  }
  for (QRadioButton* b : buttons_) {
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
}

void ScriptRadioGroup::setColumns(int columns) {
  columns_ = std::max(columns, 1);
  arrange();
}

void ScriptRadioGroup::rebuild() {
  qDeleteAll(buttons_);
  buttons_.clear();
  for (const QString& text : items_) {
    auto* b = new QRadioButton(text, this);
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      if (EventHub* hub = EventHub::find(this)) hub->fire(QString::fromLatin1(kOnClick));
    });
    b->show();
    buttons_.append(b);
  }
  arrange();
}

void ScriptRadioGroup::arrange() {
  if (buttons_.isEmpty()) return;
  const QRect area = contentsRect().adjusted(8, fontMetrics().height(), -8, -4);
  const int rows = int((buttons_.size() + columns_ - 1) / columns_);
  const int w = area.width() / columns_;
  const int h = std::max(area.height() / std::max(rows, 1), 1);
  for (int i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setGeometry(area.left() + (i / rows) * w, area.top() + (i % rows) * h, w, std::min(h, 24));
}

void ScriptRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrange();
}

// ---- TComboBox ----

ScriptComboBox::ScriptComboBox(QWidget* parent) : QComboBox(parent) { setEditable(true); }

void ScriptComboBox::setComboStyle(int style) { setEditable(style != csDropDownList); }

// ---- TImage ----

ScriptImage::ScriptImage(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void ScriptImage::loadFromFile(const QString& path) {
  QPixmap pixmap;
  if (!pixmap.load(path))
    throw ScriptError(QStringLiteral("EInOutError"), QStringLiteral("Das Bild %1 kann nicht geladen werden").arg(path));
  picture_ = pixmap;
  setPixmap(pixmap);
  if (autoSize) resize(pixmap.size());
}

// ---- TLabeledEdit ----

ScriptLabeledEdit::ScriptLabeledEdit(QWidget* parent)
    : QWidget(parent), label_(new ScriptLabel(this)), edit_(new QLineEdit(this)) {
  setFocusProxy(edit_);
  connect(edit_, &QLineEdit::textChanged, this, [this] {
    if (EventHub* hub = EventHub::find(this)) hub->fire(QString::fromLatin1(kOnChange));
  });
  resize(121, 21 + label_->sizeHint().height() + labelSpacing_);
}

void ScriptLabeledEdit::setLabelPosition(int position) {
  labelPosition_ = position;
  arrange();
}

void ScriptLabeledEdit::setLabelSpacing(int spacing) {
  labelSpacing_ = spacing;
  arrange();
}

void ScriptLabeledEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void ScriptLabeledEdit::arrange() {
  const QSize l = label_->sizeHint();
  const int w = width(), h = height();
  switch (labelPosition_) {
    case lpBelow:
      edit_->setGeometry(0, 0, w, h - l.height() - labelSpacing_);
      label_->setGeometry(0, h - l.height(), w, l.height());
      break;
    case lpLeft:
      label_->setGeometry(0, 0, l.width(), h);
      edit_->setGeometry(l.width() + labelSpacing_, 0, w - l.width() - labelSpacing_, h);
      break;
    case lpRight:
      edit_->setGeometry(0, 0, w - l.width() - labelSpacing_, h);
      label_->setGeometry(w - l.width(), 0, l.width(), h);
      break;
    default:
      label_->setGeometry(0, 0, w, l.height());
      edit_->setGeometry(0, l.height() + labelSpacing_, w, h - l.height() - labelSpacing_);
  }
}

// ---- TWebBrowser ----

ScriptWebBrowser::ScriptWebBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.isLocalFile() || url.isRelative())
      navigate(url.toString());
    else
      QDesktopServices::openUrl(url);
  });
}

void ScriptWebBrowser::navigate(const QString& url) {
  location_ = url;
  const QUrl parsed = QUrl::fromUserInput(url);
  if (parsed.isLocalFile() && QFileInfo(parsed.toLocalFile()).isFile()) {
    setSource(parsed);
    return;
  }
  const QString escaped = url.toHtmlEscaped();
  setHtml(QStringLiteral("<p>Diese Seite öffnet der Browser des Arbeitsplatzes:</p><p><a href=\"%1\">%1</a></p>")
              .arg(escaped));
}

}  // namespace velmora::script::controls
