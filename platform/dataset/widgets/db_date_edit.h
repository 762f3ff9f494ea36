#pragma once

#include "platform/dataset/widgets/data_aware.h"

#include <QDateEdit>

// A date edit bound to a DATE (or TIMESTAMP) field, in the German form
// "dd.MM.yyyy". A NULL date shows as the edit's minimum date, which reads
// as empty (special value text).
namespace velmora::dataset {

class DBDateEdit : public DataAware<QDateEdit> {
 public:
  explicit DBDateEdit(QWidget* parent = nullptr);

 private:
  bool showing_ = false;
};

}  // namespace velmora::dataset
