/*
 * Reads an address's relation figures on a worker thread and puts them into the gauge and the
 * information frame. Each timer tick stops the worker before, takes a new generation number,
 * connects the new worker and starts it; the result comes back as a signal that carries the
 * generation to ShowFigures(). The worker outlives its tick and is deleted only after its finished
 * signal has arrived.
 */
#include "desk/toolsmenu/relation_values.h"

#include "core/log/velmconsole.h"
#include "desk/datafields/group_frames.h"
#include "desk/toolsmenu/relation_value_thread.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>

namespace velmora::desk {

TRelationValues::TRelationValues(QObject* parent, db::ConnectionPool& pool) : QObject(parent), pool_(pool) {
  setObjectName(QStringLiteral("RelationValues"));
  newThread = [this](int adressId) { return new CustomRelationValueThread(adressId, this, pool_); };
}

// The workers are children: each is terminated and waited for by its own
// destructor.
TRelationValues::~TRelationValues() {
  // A replaced worker was already terminated by the tick that followed it, so only the current one
  // may still need this.
  if (current_) current_->Terminate();
}

void TRelationValues::RelationTimerTick() {
  if (QCoreApplication::closingDown()) return;
  if (showXtraInfo && !showXtraInfo()) {
    ClearFigures();
    return;
  }
  // Comes before the address check, so the old worker is stopped even when no address is shown
  // now.
  if (current_) current_->Terminate();
  const int adressId = currentAdressId ? currentAdressId() : -1;
  if (adressId <= 0) return;
  const quint64 generation = ++generation_;
  CustomRelationValueThread* thread = newThread(adressId);
  current_ = thread;
  connect(thread, &CustomRelationValueThread::FiguresRead, this, [this, generation](const RelationFigures& figures) {
    // Tick 1 captures 1; once tick 2 has raised generation_ to 2, a late result of worker 1 fails
    // the comparison and is dropped.
    if (generation == generation_) ShowFigures(figures);
  });
  connect(thread, &QThread::finished, this, [this, thread] {
    if (workerEnded) workerEnded();
    thread->deleteLater();
  });
  if (workerStarted) workerStarted();
  thread->start();
}

void TRelationValues::ShowFigures(const RelationFigures& figures) {
  const RelationTexts texts = relationTexts(figures, currency ? currency() : QString());
  if (gauge) {
    // The maximum goes first because QProgressBar ignores a value outside its range.
    gauge->setMaximum(texts.gaugeMaximum);
    gauge->setValue(texts.gauge);
  }
  Tdf_frameinfo* frame = infoFrame ? infoFrame() : nullptr;
  if (frame == nullptr) return;
  frame->info_umsatz->setText(texts.umsatz);
  frame->info_countorder->setText(texts.countorder);
  frame->info_lastorder->setText(texts.lastorder);
  frame->info_avgorder->setText(texts.avgorder);
  frame->info_nextorder->setText(texts.nextorder);
}

void TRelationValues::ClearFigures() {
  Tdf_frameinfo* frame = infoFrame ? infoFrame() : nullptr;
  if (frame == nullptr) return;
  for (QLineEdit* field :
       {frame->info_umsatz, frame->info_countorder, frame->info_lastorder, frame->info_avgorder, frame->info_nextorder})
    field->clear();
}

}  // namespace velmora::desk
