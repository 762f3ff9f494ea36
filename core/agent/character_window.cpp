#include "core/agent/character_window.h"

#include "core/agent/speech_bubble.h"
#include "core/agent/window_shape.h"
#include "core/agent/wizard_painter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace velmora::core {

namespace {

// How long a text stays in the bubble: long enough to read it.
int readingTimeMs(const QString& text) { return qBound(1500, 1200 + 55 * int(text.size()), 9000); }

const QVector<WizardPose>& framesOf(const char* name) {
  static const QVector<WizardPose> none;
  const QVector<WizardPose>* frames = animationFrames(QString::fromLatin1(name));
  return frames ? *frames : none;
}

}  // namespace

bool CharacterWindow::isKnownCharacter(const QString& name) {
  return name.compare(QLatin1String("merlin"), Qt::CaseInsensitive) == 0;
}

CharacterWindow::CharacterWindow(const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      name_(name),
      bubble_(nullptr) {
  if (!isKnownCharacter(name)) throw AgentError("unknown character: " + name.toStdString());
  setObjectName(QStringLiteral("AgentCharacter"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWizardSize);
  takeShapeOfPose();
  bubble_ = new SpeechBubble(this);
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, &CharacterWindow::tick);
}

CharacterWindow::~CharacterWindow() = default;

void CharacterWindow::play(const QString& animation) {
  const QVector<WizardPose>* frames = animationFrames(animation);
  if (!frames) throw AgentError("unknown animation: " + animation.toStdString());
  enqueue({.kind = Kind::Play, .text = animation, .frames = frames});
}

void CharacterWindow::speak(const QString& text) { enqueue({.kind = Kind::Speak, .text = text}); }

void CharacterWindow::think(const QString& text) { enqueue({.kind = Kind::Think, .text = text}); }

void CharacterWindow::moveTo(QPoint screenPos, int durationMs) {
  enqueue({.kind = Kind::Move, .target = screenPos, .durationMs = durationMs});
}

void CharacterWindow::showCharacter(bool fast) {
  shown_ = true;
  enqueue({.kind = Kind::Show, .frames = fast ? nullptr : &framesOf("Show"), .fast = fast});
}

void CharacterWindow::hideCharacter(bool fast) {
  shown_ = false;
  enqueue({.kind = Kind::Hide, .frames = fast ? nullptr : &framesOf("Hide"), .fast = fast});
}

void CharacterWindow::stopPlays() {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [](const Request& r) { return r.kind == Kind::Play; }),
               queue_.end());
  if (active_ && active_->kind == Kind::Play) {
    active_.reset();
    pose_ = restPose();
    showPose();
  }
}

void CharacterWindow::setClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

QString CharacterWindow::currentAnimation() const {
  return active_ && active_->kind == Kind::Play ? active_->text : QString();
}

QString CharacterWindow::bubbleText() const { return bubble_->isVisible() ? bubble_->text() : QString(); }

void CharacterWindow::enqueue(Request request) {
  queue_.append(std::move(request));
  if (!timer_.isActive()) {
    timer_.start();
    tick();
  }
}

void CharacterWindow::tick() {
  // Requests that take no time (a jump, a fast show) run in the same tick as
  // the one before them; the bound only guards against a queue that refills itself.
  for (int guard = 0; guard < 1000; ++guard) {
    if (!active_) {
      if (queue_.isEmpty()) {
        timer_.stop();
        pose_ = restPose();
        showPose();
        return;
      }
      active_ = queue_.takeFirst();
      active_->from = pos();
    }
    if (!advance(*active_)) {
      showPose();
      return;
    }
    active_.reset();
  }
}

bool CharacterWindow::advance(Request& request) {
  switch (request.kind) {
    case Kind::Play: return advanceFrames(request);
    case Kind::Speak:
    case Kind::Think: return advanceSpeech(request);
    case Kind::Move: return advanceMove(request);
    case Kind::Show:
      if (request.step == 0) show();
      return advanceFrames(request);
    case Kind::Hide:
      if (!advanceFrames(request)) return false;
      bubble_->clear();
      hide();
      return true;
  }
  return true;
}

bool CharacterWindow::advanceFrames(Request& request) {
  if (!request.frames || request.step >= request.frames->size()) return true;
  pose_ = request.frames->at(request.step++);
  return false;
}

bool CharacterWindow::advanceSpeech(Request& request) {
  // A hidden character says nothing.
  if (!isVisible()) return true;
  const int elapsed = request.step * kFrameMs;
  if (request.step == 0) bubble_->showText(request.text, request.kind == Kind::Think, bubbleAnchor());
  if (elapsed >= readingTimeMs(request.text)) {
    bubble_->clear();
    pose_.mouth = WizardMouth::Smile;
    return true;
  }
  // The mouth moves while it speaks; a thought keeps it shut.
  if (request.kind == Kind::Speak) pose_.mouth = (request.step % 2 == 0) ? WizardMouth::Open : WizardMouth::Neutral;
  ++request.step;
  return false;
}

bool CharacterWindow::advanceMove(Request& request) {
  if (request.durationMs <= 0) {
    move(request.target);
    return true;
  }
  ++request.step;
  const double t = qMin(1.0, double(request.step * kFrameMs) / request.durationMs);
  move(request.from + (request.target - request.from) * t);
  return t >= 1.0;
}

QPoint CharacterWindow::bubbleAnchor() const { return mapToGlobal(QPoint(width() / 2, 2)); }

void CharacterWindow::showPose() {
  takeShapeOfPose();
  update();
}

void CharacterWindow::takeShapeOfPose() {
  const QRegion shape = paintedShape(size(), [this](QPainter& p) { paintWizard(p, size(), pose_); });
  if (shape != mask()) setMask(shape);
}

void CharacterWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintWizard(painter, size(), pose_);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (onClick_) onClick_();
    Q_EMIT clicked();
  }
  QWidget::mousePressEvent(event);
}

void CharacterWindow::moveEvent(QMoveEvent* event) {
  if (bubble_ && bubble_->isVisible()) bubble_->showText(bubble_->text(), bubble_->isThought(), bubbleAnchor());
  QWidget::moveEvent(event);
}

}  // namespace velmora::core
