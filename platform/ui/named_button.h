#pragma once

class QPushButton;
class QWidget;

namespace velmora::ui {

// A push button with a translated caption and the object name that
// commands, rights and tests find it by.
QPushButton* button(QWidget* parent, const char* objectName, const char* caption);

}  // namespace velmora::ui
