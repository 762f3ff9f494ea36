#pragma once

#include "platform/dataset/widgets/data_aware.h"

#include <QPlainTextEdit>

// A multi-line text bound to a (text BLOB or long text) field.
namespace velmora::dataset {

class DBMemo : public DataAware<QPlainTextEdit> {
 public:
  explicit DBMemo(QWidget* parent = nullptr);

 private:
  bool showing_ = false;
};

}  // namespace velmora::dataset
