/*
 * Reaches the address dataset through an entry frame's data source and writes text into one of its
 * columns, or straight into a control. The state check treats a null frame, source or dataset as
 * "not in input", while the column write raises an error when there is no dataset, so a caller
 * asks cardInInput before it writes.
 */
#include "desk/dragdrop/card_fields.h"

#include "core/controls/df_frame.h"
#include "desk/entryframes/address_entry_frame.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"

#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>

namespace velmora::desk {

namespace {

dataset::Dataset* addressData(const AddressEntryFrame* frame) {
  dataset::DataSource* source = frame != nullptr ? frame->dataSource() : nullptr;
  return source != nullptr ? source->dataset() : nullptr;
}

}  // namespace

bool cardInInput(const AddressEntryFrame* frame) {
  const dataset::Dataset* data = addressData(frame);
  if (data == nullptr) return false;
  const dataset::DatasetState state = data->State();
  return state == dataset::DatasetState::dsInsert || state == dataset::DatasetState::dsEdit;
}

void writeAddressColumn(const AddressEntryFrame& frame, const QString& column, const QString& text) {
  dataset::Dataset* data = addressData(&frame);
  if (data == nullptr) throw std::runtime_error("the entry frame has no address data");
  data->fieldByName(column).setValue(text);
}

void writeControlText(QWidget* control, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Index -1 also clears the edit text of an editable combo box, so it has to come before
    // setEditText or the new text would be lost.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
  }
}

AddressEntryFrame* companyPage(const core::Tdf_frame& frame) { return qobject_cast<AddressEntryFrame*>(frame.p1); }

AddressEntryFrame* privatePersonPage(const core::Tdf_frame& frame) {
  return qobject_cast<AddressEntryFrame*>(frame.p2);
}

}  // namespace velmora::desk
