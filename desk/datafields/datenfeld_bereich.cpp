#include "desk/datafields/datenfeld_bereich.h"

#include "core/log/velmconsole.h"
#include "database/datafields/sql_datenfelder.h"

namespace velmora::desk {

namespace {

// FireChanging off while the controls are filled, on again in any case.
class QuietFill {
 public:
  explicit QuietFill(TDatenfeldGruppe& group) : group_(group) { group_.FireChanging = false; }
  ~QuietFill() { group_.FireChanging = true; }
  QuietFill(const QuietFill&) = delete;
  QuietFill& operator=(const QuietFill&) = delete;

 private:
  TDatenfeldGruppe& group_;
};

}  // namespace

TDatenfeldBereich::TDatenfeldBereich(database::TSQLDatenfelder& sql, QObject* owner)
    : QObject(owner), Group(new TDatenfeldGruppe(sql, this)), sql_(sql) {}

TDatenfeldBereich::TDatenfeldBereich(database::TSQLDatenfelder& sql, const database::TDatenfeldListe& definitions,
                                     QObject* owner)
    : TDatenfeldBereich(sql, owner) {
  for (const database::TDatenfeld& definition : definitions) AddField(definition);
}

TDatenfeldBereich::~TDatenfeldBereich() = default;

TDatenfeld* TDatenfeldBereich::field(int index) const {
  return index >= 0 && index < count() ? fields_[std::size_t(index)].get() : nullptr;
}

TDatenfeld* TDatenfeldBereich::fieldOfTag(int tag) const {
  for (const auto& f : fields_)
    if (f->Tag == tag) return f.get();
  return nullptr;
}

TDatenfeld* TDatenfeldBereich::AddField(const QString& Caption, const QString& GroupName, bool PublicField,
                                        database::TFieldTyp FieldTyp) {
  database::TDatenfeld definition;
  definition.Caption = Caption;
  definition.Groupname = GroupName;
  definition.PublicField = PublicField;
  definition.FieldTyp = FieldTyp;
  return AddField(definition);
}

TDatenfeld* TDatenfeldBereich::AddField(const database::TDatenfeld& definition) {
  auto added = std::make_unique<TDatenfeld>();
  static_cast<database::TDatenfeld&>(*added) = definition;
  added->OnWriteData = [this](const QString& value, const QString& groupname, int DbId) {
    WriteData(value, groupname, DbId);
  };
  fields_.push_back(std::move(added));
  return fields_.back().get();
}

std::vector<TDatenfeld*> TDatenfeldBereich::fieldPointers() const {
  std::vector<TDatenfeld*> result;
  for (const auto& f : fields_) result.push_back(f.get());
  return result;
}

bool TDatenfeldBereich::ShowFields(bool SecondPass) {
  Group->Panel = Panel;
  Group->setFields(fieldPointers());
  if (!Group->PrePareGruppe(true, SecondPass)) return false;
  Group->ArrangeControls();
  return true;
}

void TDatenfeldBereich::RefreshValues() {
  try {
    std::optional<database::ValueCacheScope> cache;
    if (!fields_.empty()) cache.emplace(sql_);
    RefreshValues(sql_.cachedValues());
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDatenfeldBereich.RefreshValues"));
  }
}

void TDatenfeldBereich::RefreshValues(const QHash<int, QString>& values) {
  QuietFill quiet(*Group);
  try {
    for (const auto& f : fields_) {
      const auto found = values.constFind(f->Tag);
      const bool hasValue = found != values.constEnd();
      Group->showValue(*f, hasValue ? *found : QString(), hasValue, QStringLiteral("TDatenfeldBereich.RefreshValues"));
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDatenfeldBereich.RefreshValues"));
  }
}

bool TDatenfeldBereich::ClearValues() {
  QuietFill quiet(*Group);
  for (const auto& f : fields_) Group->clearValue(*f);
  return true;
}

bool TDatenfeldBereich::SyncValues() {
  core::ConsoleLog(QStringLiteral("DatenfeldBereich.SyncValues"), 1);
  for (const auto& f : fields_) {
    if (!f->OnWriteData) continue;
    if (const std::optional<QString> value = Group->valueToSave(*f)) f->OnWriteData(*value, f->Groupname, f->Tag);
  }
  return true;
}

void TDatenfeldBereich::WriteData(const QString& value, const QString& groupname, int DbId) {
  sql_.WriteValue(DbId, value, groupname);
}

QStringList TDatenfeldBereich::GetCaptions() const {
  QStringList captions;
  for (const auto& f : fields_) captions.append(f->Caption);
  return captions;
}

void TDatenfeldBereich::ReplaceField(TDatenfeld* Old, std::unique_ptr<TDatenfeld> New) {
  for (auto& f : fields_)
    if (f.get() == Old) {
      f = std::move(New);
      return;
    }
}

std::unique_ptr<TDatenfeld> TDatenfeldBereich::RemoveField(TDatenfeld* Field) {
  for (auto it = fields_.begin(); it != fields_.end(); ++it)
    if (it->get() == Field) {
      std::unique_ptr<TDatenfeld> removed = std::move(*it);
      fields_.erase(it);
      return removed;
    }
  return nullptr;
}

}  // namespace velmora::desk
