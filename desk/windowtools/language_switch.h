#pragma once

#include <QString>

class QWidget;

// The interface language of the running program ("Sprache" › "Englisch",
// "Deutsch"): the translation layer switches its catalogue and every open
// window's captions are translated again from their German texts.
namespace velmora::desk {

class Tfrm_kdr1;

// Translates the captions of the widget and its children again (actions,
// menus, buttons, quick-bar buttons, tabs, group boxes). Texts that hold
// data (labels, edits, data lists) are left alone.
void RetranslateWidget(QWidget& widget);
// The main window's lists: appointment columns, views and sort orders.
void TranslateDesktop(Tfrm_kdr1& window);
// Switches to the language ("de", "en"), translates every application
// window again and refreshes the main window. Errors are logged; the window
// stays usable.
void ReTranslateOntheFly(Tfrm_kdr1& window, const QString& language);

}  // namespace velmora::desk
