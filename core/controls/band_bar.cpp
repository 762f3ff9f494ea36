#include "core/controls/band_bar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace velmora::core {

namespace {

// Sideways drags within the row shorter than this are taken for a click.
constexpr int kDragThreshold = 4;

}  // namespace

TBandBar::TBandBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CoolBar1"));
  setMouseTracking(true);
  watchParent();
}

// The controls go with the bar as its children; their bands must not be
// looked after any more.
TBandBar::~TBandBar() {
  for (const Band& band : bands_)
    if (band.control) disconnect(band.control, &QObject::destroyed, this, &TBandBar::controlGone);
  bands_.clear();
}

int TBandBar::addBand(QWidget* control, int imageIndex) { return insertBand(bandCount(), control, imageIndex); }

int TBandBar::insertBand(int index, QWidget* control, int imageIndex) {
  index = std::clamp(index, 0, bandCount());
  Band band;
  band.imageIndex = imageIndex;
  band.width = width();
  bands_.insert(bands_.begin() + index, band);
  setBandControl(index, control);
  return index;
}

void TBandBar::setBandControl(int index, QWidget* control) {
  if (index < 0 || index >= bandCount()) return;
  Band& band = bands_[std::size_t(index)];
  if (band.control != nullptr && band.control != control) {
    disconnect(band.control, &QObject::destroyed, this, &TBandBar::controlGone);
    band.control->hide();
  }
  band.control = control;
  band.identity = control;
  if (control != nullptr) {
    if (band.height == 0) band.height = control->sizeHint().height();
    control->setParent(this);
    connect(control, &QObject::destroyed, this, &TBandBar::controlGone, Qt::UniqueConnection);
    control->show();
  }
  relayout();
}

void TBandBar::removeBand(int index) {
  if (index < 0 || index >= bandCount()) return;
  if (QWidget* control = bands_[std::size_t(index)].control) {
    disconnect(control, &QObject::destroyed, this, &TBandBar::controlGone);
    control->hide();
  }
  bands_.erase(bands_.begin() + index);
  relayout();
}

void TBandBar::removeAllBands() {
  beginUpdate();
  while (!bands_.empty()) removeBand(bandCount() - 1);
  endUpdate();
}

void TBandBar::controlGone(QObject* control) {
  const auto gone =
      std::find_if(bands_.begin(), bands_.end(), [control](const Band& b) { return b.identity == control; });
  if (gone == bands_.end()) return;
  bands_.erase(gone);
  relayout();
}

QWidget* TBandBar::bandControl(int index) const {
  return index >= 0 && index < bandCount() ? bands_[std::size_t(index)].control.data() : nullptr;
}

int TBandBar::imageIndex(int index) const {
  return index >= 0 && index < bandCount() ? bands_[std::size_t(index)].imageIndex : -1;
}

void TBandBar::setImageIndex(int index, int imageIndex) {
  if (index >= 0 && index < bandCount()) bands_[std::size_t(index)].imageIndex = imageIndex;
}

bool TBandBar::breakFlag(int index) const {
  return index >= 0 && index < bandCount() && bands_[std::size_t(index)].breakFlag;
}

void TBandBar::setBreakFlag(int index, bool starts) {
  if (index < 0 || index >= bandCount() || bands_[std::size_t(index)].breakFlag == starts) return;
  bands_[std::size_t(index)].breakFlag = starts;
  relayout();
}

int TBandBar::bandWidth(int index) const {
  return index >= 0 && index < bandCount() ? bands_[std::size_t(index)].width : 0;
}

void TBandBar::setBandWidth(int index, int width) {
  if (index < 0 || index >= bandCount() || bands_[std::size_t(index)].width == width) return;
  bands_[std::size_t(index)].width = width;
  relayout();
}

int TBandBar::bandHeight(int index) const {
  return index >= 0 && index < bandCount() ? bands_[std::size_t(index)].height : 0;
}

void TBandBar::setBandHeight(int index, int height) {
  if (index < 0 || index >= bandCount() || bands_[std::size_t(index)].height == height) return;
  bands_[std::size_t(index)].height = height;
  relayout();
}

int TBandBar::bandMinWidth(int index) const {
  return index >= 0 && index < bandCount() ? bands_[std::size_t(index)].minWidth : 0;
}

void TBandBar::setBandMinWidth(int index, int width) {
  if (index < 0 || index >= bandCount() || bands_[std::size_t(index)].minWidth == width) return;
  bands_[std::size_t(index)].minWidth = width;
  relayout();
}

QRect TBandBar::bandRect(int index) const {
  return index >= 0 && index < static_cast<int>(geometry_.size()) ? geometry_[std::size_t(index)].rect : QRect();
}

int TBandBar::bandOfImage(int imageIndex) const {
  for (int i = 0; i < bandCount(); ++i)
    if (bands_[std::size_t(i)].imageIndex == imageIndex) return i;
  return -1;
}

int TBandBar::bandOf(const QWidget* insideControl) const {
  for (int i = 0; i < bandCount(); ++i) {
    const QWidget* control = bands_[std::size_t(i)].control;
    if (control == nullptr) continue;
    if (control == insideControl || control->isAncestorOf(insideControl)) return i;
  }
  return -1;
}

bool TBandBar::startRowAt(const QWidget* insideControl) {
  const int band = bandOf(insideControl);
  if (band < 0 || breakFlag(band)) return false;
  setBreakFlag(band, true);
  return true;
}

TBandBar* TBandBar::holding(const QWidget* widget) {
  for (QWidget* w = widget != nullptr ? widget->parentWidget() : nullptr; w != nullptr; w = w->parentWidget())
    if (auto* bar = qobject_cast<TBandBar*>(w)) return bar;
  return nullptr;
}

void TBandBar::moveBand(int from, int to, bool startsRow) {
  if (from < 0 || from >= bandCount()) return;
  Band band = bands_[std::size_t(from)];
  bands_.erase(bands_.begin() + from);
  to = std::clamp(to, 0, bandCount());
  band.breakFlag = startsRow;
  bands_.insert(bands_.begin() + to, band);
  relayout();
}

void TBandBar::beginUpdate() { ++updates_; }

void TBandBar::endUpdate() {
  if (updates_ > 0 && --updates_ == 0) relayout();
}

void TBandBar::requestRearrange() {
  QMetaObject::invokeMethod(this, &TBandBar::rearrangeRequested, Qt::QueuedConnection);
}

std::vector<BandPlacement> TBandBar::placements() const {
  std::vector<BandPlacement> result;
  result.reserve(bands_.size());
  for (const Band& band : bands_) result.push_back({band.width, band.height, band.minWidth, band.breakFlag});
  return result;
}

// Only a change of the bands' places paints the bar again: moving through
// addresses lays the bar out often without changing anything.
void TBandBar::relayout() {
  if (updates_ > 0) return;
  std::vector<BandGeometry> geometry = layOutBands(placements(), std::max(width(), 1));
  const bool moved = geometry.size() != geometry_.size() ||
                     !std::equal(geometry.begin(), geometry.end(), geometry_.begin(),
                                 [](const BandGeometry& a, const BandGeometry& b) { return a.rect == b.rect; });
  geometry_ = std::move(geometry);
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    QWidget* control = bands_[i].control;
    if (control == nullptr) continue;
    control->setGeometry(geometry_[i].rect.adjusted(kBandGripWidth, 0, 0, 0));
    if (control->isHidden()) control->show();
  }
  if (!moved) return;
  setMinimumHeight(bandRowsHeight(geometry_));
  updateGeometry();
  update();
  Q_EMIT viewChanged();
}

QSize TBandBar::sizeHint() const { return {std::max(width(), 200), bandRowsHeight(geometry_)}; }

QSize TBandBar::minimumSizeHint() const { return {0, bandRowsHeight(geometry_)}; }

void TBandBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
  Q_EMIT viewChanged();
}

// ---- the part that can be seen ---------------------------------------------------------

QRect TBandBar::visibleArea() const {
  if (!isVisible()) return {};
  QRect area = rect();
  QPoint offset;  // the bar's place in the coordinates of the parent reached
  for (const QWidget* w = this; !w->isWindow() && w->parentWidget() != nullptr; w = w->parentWidget()) {
    offset += w->pos();
    area &= w->parentWidget()->rect().translated(-offset);
  }
  return area;
}

bool TBandBar::bandInView(int index) const { return bandRect(index).intersects(visibleArea()); }

// A scroll area scrolls by moving the bar.
void TBandBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  Q_EMIT viewChanged();
}

void TBandBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Q_EMIT viewChanged();
}

bool TBandBar::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) watchParent();
  return QWidget::event(event);
}

void TBandBar::watchParent() {
  if (watchedParent_ == parentWidget()) return;
  if (watchedParent_ != nullptr) watchedParent_->removeEventFilter(this);
  watchedParent_ = parentWidget();
  if (watchedParent_ != nullptr) watchedParent_->installEventFilter(this);
}

bool TBandBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedParent_ && event->type() == QEvent::Resize) Q_EMIT viewChanged();
  return QWidget::eventFilter(watched, event);
}

// ---- painting and dragging -------------------------------------------------------------

namespace {

// The grip's dots as one tile: a dark square with a light centre dot every
// four pixels down.
QPixmap gripTile(const QColor& dark, const QColor& light) {
  QPixmap tile(2, 4);
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.fillRect(0, 0, 2, 2, dark);
  painter.fillRect(1, 1, 1, 1, light);
  return tile;
}

}  // namespace

// Only the grips in the region to paint are drawn: the bar is painted again
// whenever a control of a band changes, at every move through addresses.
void TBandBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QBrush dots(gripTile(palette().color(QPalette::Mid), palette().color(QPalette::Light)));
  for (const BandGeometry& band : geometry_) {
    const QRect grip(band.rect.left() + 3, band.rect.top() + 3, 4, band.rect.height() - 6);
    const int rows = (grip.height() - 1 + 3) / 4;  // every four pixels from the top, above the last line
    if (rows <= 0 || !event->rect().intersects(grip)) continue;
    painter.setBrushOrigin(grip.topLeft());
    painter.fillRect(QRect(grip.left(), grip.top(), 2, rows * 4 - 2), dots);
  }
  if (dragged_ < 0) return;
  const BandDropTarget target = dropTargetAt(geometry_, dragNow_);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  if (target.band < 0) {
    const int y = bandRowsHeight(geometry_);
    painter.drawLine(0, y - 1, width(), y - 1);
    return;
  }
  const QRect r = geometry_[std::size_t(target.band)].rect;
  const int x = target.after ? r.right() : r.left();
  painter.drawLine(x, r.top(), x, r.bottom());
}

int TBandBar::gripAt(const QPoint& point) const {
  for (std::size_t i = 0; i < geometry_.size(); ++i) {
    const QRect& r = geometry_[i].rect;
    if (QRect(r.left(), r.top(), kBandGripWidth, r.height()).contains(point)) return static_cast<int>(i);
  }
  return -1;
}

void TBandBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragged_ = gripAt(event->position().toPoint());
  if (dragged_ < 0) return QWidget::mousePressEvent(event);
  dragStart_ = dragNow_ = event->position().toPoint();
  setCursor(Qt::SizeAllCursor);
  Q_EMIT dragStarted();
}

void TBandBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragged_ < 0) {
    setCursor(gripAt(at) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
    return;
  }
  dragNow_ = at;
  update();
}

void TBandBar::mouseReleaseEvent(QMouseEvent* event) {
  if (dragged_ < 0 || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  finishDrag(event->position().toPoint());
  dragged_ = -1;
  unsetCursor();
  update();
  Q_EMIT bandsChanged();
  Q_EMIT dragFinished();
}

void TBandBar::finishDrag(const QPoint& point) {
  const BandGeometry& from = geometry_[std::size_t(dragged_)];
  const bool sameRow = point.y() >= from.rect.top() && point.y() <= from.rect.bottom();
  const bool firstOfRow = dragged_ == 0 || geometry_[std::size_t(dragged_ - 1)].row != from.row;
  if (sameRow && !firstOfRow) {
    // Sideways within the row: the band before it gets the difference.
    const int dx = point.x() - dragStart_.x();
    if (std::abs(dx) < kDragThreshold) return;
    Band& before = bands_[std::size_t(dragged_ - 1)];
    before.width = std::max(geometry_[std::size_t(dragged_ - 1)].rect.width() + dx, kBandGripWidth + before.minWidth);
    relayout();
    return;
  }
  if (sameRow) return;
  const BandDropTarget target = dropTargetAt(geometry_, point);
  if (target.band < 0) {
    moveBand(dragged_, bandCount(), true);
    return;
  }
  if (target.band == dragged_) return;
  // Before a band that begins its row: the moved band begins it instead.
  int to = target.after ? target.band + 1 : target.band;
  const bool startsRow = !target.after && breakFlag(target.band);
  if (startsRow) bands_[std::size_t(target.band)].breakFlag = false;
  if (to > dragged_) --to;
  moveBand(dragged_, to, startsRow);
}

}  // namespace velmora::core
