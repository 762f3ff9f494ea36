#pragma once

#include <initializer_list>

class QPushButton;
class QStackedWidget;
class QWidget;

// The pages of a master-data form: its list and its edit page stand in
// stacked areas (the view above, the buttons below) that switch together.
namespace velmora::desk {

// A new page of that object name at the end of the stacked area.
QWidget* addFormPage(QStackedWidget* area, const char* name);

// The list page's button row: `left` from the left edge, `right` (when not
// null) at the right edge.
void layOutListButtons(QWidget* row, std::initializer_list<QPushButton*> left, QPushButton* right);

// The edit page's button row: the buttons at the right edge, in this order.
void layOutEditButtons(QWidget* row, std::initializer_list<QPushButton*> buttons);

}  // namespace velmora::desk
