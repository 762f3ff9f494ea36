#include "platform/office/uno/uno_window.h"

#include "platform/office/uno/uno_document.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"

#include <QElapsedTimer>
#include <QThread>

#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/frame/XTitle.hpp>

namespace velmora::office {

namespace {

Reference<css::awt::XTopWindow2> topWindow(const Reference<css::frame::XFrame>& frame) {
  return Reference<css::awt::XTopWindow2>(frame->getContainerWindow(), UNO_QUERY);
}

}  // namespace

UnoWindow::UnoWindow(std::shared_ptr<UnoSession> session, std::shared_ptr<UnoDocument> document)
    : session_(std::move(session)), document_(std::move(document)) {}

QString UnoWindow::caption() const {
  const Reference<css::frame::XFrame> frame = document_->frame();
  return session_->call(QStringLiteral("Der Fenstertitel ist nicht lesbar"), [&] {
    return uno_values::toQ(Reference<css::frame::XTitle>(frame, UNO_QUERY_THROW)->getTitle());
  });
}

WindowState UnoWindow::state() const {
  const Reference<css::frame::XFrame> frame = document_->frame();
  return session_->call(QStringLiteral("Der Fensterzustand ist nicht lesbar"), [&] {
    const Reference<css::awt::XTopWindow2> top = topWindow(frame);
    if (!top.is()) return WindowState::Normal;
    if (top->getIsMinimized()) return WindowState::Minimized;
    return top->getIsMaximized() ? WindowState::Maximized : WindowState::Normal;
  });
}

void UnoWindow::setState(WindowState state) {
  const Reference<css::frame::XFrame> frame = document_->frame();
  const auto request = [&] {
    const Reference<css::awt::XTopWindow2> top = topWindow(frame);
    if (!top.is()) return false;
    top->setIsMinimized(state == WindowState::Minimized);
    if (state != WindowState::Minimized) top->setIsMaximized(state == WindowState::Maximized);
    return true;
  };
  const QString what = QStringLiteral("Der Fensterzustand kann nicht gesetzt werden");
  if (!session_->call(what, request) || session_->headless()) return;
  // On a screen the window manager changes the state after the call, and
  // drops a request that crosses one it has not carried out yet: asked
  // again until the state is reached, for a few seconds at most.
  QElapsedTimer clock;
  clock.start();
  while (this->state() != state && clock.elapsed() < 3000) {
    QThread::msleep(100);
    if (this->state() != state) session_->call(what, request);
  }
}

void UnoWindow::activate() { document_->activate(); }

std::shared_ptr<Document> UnoWindow::document() { return document_; }

}  // namespace velmora::office
