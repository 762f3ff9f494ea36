#pragma once

#include <QString>

class QWidget;

namespace velmora::core {
class Tdf_frame;
}

// The fields of the address card's two entry frames as the drop targets
// and the direct import write them: a column of the card's address dataset
// or the text of a control that is no column.
namespace velmora::desk {

class AddressEntryFrame;

// The entry frame's address dataset is in insert or edit state.
bool cardInInput(const AddressEntryFrame* frame);

// The column of the frame's address dataset := the text, whole. Raises the
// dataset's error when the text does not fit.
void writeAddressColumn(const AddressEntryFrame& frame, const QString& column, const QString& text);

// The text of a line edit or of an editable combo box := the text.
void writeControlText(QWidget* control, const QString& text);

// The company frame (p1) and the private-person frame (p2) of the address band.
AddressEntryFrame* companyPage(const core::Tdf_frame& frame);
AddressEntryFrame* privatePersonPage(const core::Tdf_frame& frame);

}  // namespace velmora::desk
