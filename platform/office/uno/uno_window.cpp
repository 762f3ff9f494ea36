#include "platform/office/uno/uno_window.h"

#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/frame/XTitle.hpp>

#include "platform/office/uno/uno_document.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_values.h"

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
  session_->call(QStringLiteral("Der Fensterzustand kann nicht gesetzt werden"), [&] {
    const Reference<css::awt::XTopWindow2> top = topWindow(frame);
    if (!top.is()) return;
    top->setIsMinimized(state == WindowState::Minimized);
    if (state != WindowState::Minimized) top->setIsMaximized(state == WindowState::Maximized);
  });
}

void UnoWindow::activate() { document_->activate(); }

std::shared_ptr<Document> UnoWindow::document() { return document_; }

}  // namespace velmora::office
