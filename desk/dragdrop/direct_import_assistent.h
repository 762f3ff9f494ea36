#pragma once

#include "core/servicebase/std_sys_service.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

// The direct import service "DIA": it offers the lines of the clipboard's
// text in a menu, and the card puts the chosen line into the field the user
// pointed at last with the right mouse button (ImportTarget).
namespace velmora::desk {

class TDirectImportAssistent : public core::StdSysService {
 public:
  // The most lines a menu offers (the first ones of the clipboard).
  static constexpr int kMenuLines = 21;

  // The field control right-clicked last: the company frame's control name
  // ("kdr_tel"), or "P" and the private-person frame's ("Pkdr_nummer",
  // "Pposition").
  QString ImportTarget;

  bool GetIsEnabled() const override { return true; }
  // Start creates the line list, Stop frees it.
  void Start() override;
  void Stop() override;

  // The line list (empty outside Start and Stop).
  QStringList lines() const { return lines_.value_or(QStringList()); }
  // The line list's text := the text (lines split at CR LF, LF or CR; a
  // final line break ends the last line). Nothing outside Start and Stop.
  void setText(const QString& text);
  void LoadFromClipboard();

  // Clears the menu and adds an item for each non-empty one of the first
  // kMenuLines lines; a click on it calls the handler with the item. The
  // item shows the line (an "&" as itself) and carries it whole as its data.
  // The items belong to the menu; the main form is the system's argument.
  void FillMenu(QMenu& Item, const std::function<void(QAction*)>& OnClick, QWidget* MainForm);

  // The line an item of FillMenu carries.
  static QString lineOf(const QAction& item);

 private:
  std::optional<QStringList> lines_;
};

// The registered service "DIA", or null.
TDirectImportAssistent* GetDirectImportAssistent();

}  // namespace velmora::desk
