#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace velmora::core {
class Tdf_frame;
}

// Text dropped from another program onto a field of the address card's
// company or private-person frame becomes that field's value. The module
// holds one drop target per field (24 in all, the table in the .cpp); each
// knows its control by the frame it sits in and the control's name, and
// the place it writes: a column of the card's address dataset, or the text
// of the private person's position or title.
//
// A drop counts only while the card's data source is in insert or edit
// state; in browse state it is refused and changes nothing. The dropped
// text is written as one whole string, line breaks included (a one-line
// edit then shows only its first line, the column holds all of it).
namespace velmora::desk {

class TDropTextTarget;

class Tmodul_dragdrop : public QObject {
  Q_OBJECT

 public:
  explicit Tmodul_dragdrop(QObject* parent = nullptr);
  ~Tmodul_dragdrop() override;

  // Registers every target on its control of the frame's two pages (the
  // targets of an earlier frame are unregistered first). A failure is
  // logged with the context "RegisterElements"; the targets registered
  // before it stay.
  void RegisterElements(core::Tdf_frame* frame);
  // Unregisters all targets.
  void UnregisterElements();

  // The targets by their names (dt_firma ... pdt_titel); null for another name.
  TDropTextTarget* target(const QString& name) const;
  // How many targets are registered on a control now.
  int registeredCount() const;

 private:
  std::vector<std::unique_ptr<TDropTextTarget>> targets_;
};

// The module the start-up created (createDragDrop), or null.
Tmodul_dragdrop* modul_dragdrop();

}  // namespace velmora::desk
