#pragma once

#include "platform/office/word_processor.h"

#include <memory>

namespace velmora::office {

class UnoDocument;
class UnoSession;

// The window (frame) of a document of our soffice.
class UnoWindow : public Window {
 public:
  UnoWindow(std::shared_ptr<UnoSession> session, std::shared_ptr<UnoDocument> document);

  QString caption() const override;
  WindowState state() const override;
  void setState(WindowState state) override;
  void activate() override;
  std::shared_ptr<Document> document() override;

 private:
  std::shared_ptr<UnoSession> session_;
  std::shared_ptr<UnoDocument> document_;
};

}  // namespace velmora::office
