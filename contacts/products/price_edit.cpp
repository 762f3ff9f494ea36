#include "contacts/products/price_edit.h"

#include "contacts/products/price_text.h"

#include <QValidator>

namespace velmora::contacts {

namespace {

// A change that would leave no price input is refused as a whole, so the key
// that caused it has no effect.
class PriceValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override { return isPriceInput(input) ? Acceptable : Invalid; }
};

}  // namespace

TPriceEdit::TPriceEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new PriceValidator(this));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace velmora::contacts
