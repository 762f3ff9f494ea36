#include "core/branding/brand_messages.h"

#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"

namespace velmora::core {

namespace {

QString product(const char* defaultText = brand::kDefaultProductName) {
  return GetBrandString(brand::kProductName, QString::fromUtf8(defaultText));
}

QString maker() { return GetBrandString(brand::kMakerName, QString::fromUtf8(brand::kDefaultMakerName)); }

}  // namespace

TBrandMessages BuildBrandMessages() {
  TBrandMessages m;
  m.MsgEventFileMissing =
      u"Beim laden einer velmScript Systemkomponente ist Fehler aufgetreten. Die ObjectEvent Datei konnte nicht "
      u"geöffnet werden. Prüfen Sie das " +
      product("") + u" System-Verzeichnis \\System\\ auf die Datei <objectname>.evt.";
  m.MsgReorganisationFailed =
      u"Es ist ein Fehler aufgetreten. Die Reorganisation des TCs konnte nicht abgeschlossen werden.\r\n"
      u"Prüfen Sie Ihre Datenbank bzw. Server-Verbindung und starten " +
      product() + u" erneut.";
  m.MsgWaitThreads = u"[" + product() + u"] Warten Sie auf %s Threads zur Beendigung ...";
  m.MsgClosing = u"Beende " + product();
  m.MsgCtiActivated = u"Sie haben die CTI Funktionalität von " + product() +
                      u" aktiviert. Bitte beachten Sie, dass die Erkennung des Anrufers erst nach einem Neustart zur "
                      u"Verfügung steht. Damit Anrufer schneller erkannt werden können, müssen die Adressprofile für "
                      u"die CTI Funktion optmiert werden. Möchten Sie die Optimierung jetzt durchführen?";
  m.MsgOldAddressList = u"Die Adressliste wurde mit einer vorangegangenen " + product() +
                        u" Version erstellt. Sie mussen die Adressliste nocheinmal neu selekieren und die alte "
                        u"Adressliste löschen.";
  m.MsgUpdateScriptMissing =
      u"Die Datei update31.sql konnte nicht gefunden werden. Die Aktualisierung des Mandanten ist gescheitert. " +
      product() + u" wird beendet.";
  m.MsgDataFieldDeleteError =
      u"Hinweis: Beim Löschen von Datenfeld-Sätzen und Dafeld-Inhalten ist ein Fehler aufgetreten.  Informieren Sie "
      u"Ihren Administrator (visit c:\\" +
      GetBrandString(brand::kFileProductName, QString::fromUtf8(brand::kDefaultProductName)) + u".log).";
  const QString installProduct = product();
  m.MsgInstallMode = installProduct +
                     u" wird im Installations-Modus ausgeführt: Nachdem Sie auf [Okay] klicken, wird der "
                     u"Einrichtungs-Assistent gestartet. Der Einrichtungs-Assistent kann auch manuell aus dem " +
                     product() + u" Programmordner im Windows Startmenü gestartet werden.";
  m.MsgUpdateLoaded = u"Das Update wurde erfolgreich geladen. Bitte starten Sie " + product() +
                      u" erneut, um den Vorgang abzuschliessen.";
  const QString downloadMaker = maker();
  m.MsgDownloadFailed = u"Der Download-Vorgang wurde nicht erfolgreich abgeschlossen. Update können auch von der " +
                        downloadMaker + u" Download-Webseite manuell heruntergeladen werden. " +
                        GetBrandString(brand::kDownloadPage, QString::fromUtf8(brand::kDefaultDownloadPage));
  m.MsgTenantUpdateWithBackup =
      u"Der gewählte Mandant wurde mit einer älteren " + product() +
      u" Version erstellt und muss aktualisiert werden, um mit der aktuellen Velmora Version geöffnet werden zu "
      u"können. Ihre Einstellungen erlauben ein automatisches Backup des Mandanten. Klicken Sie [Ja], wenn Sie die "
      u"Aktualisierung jetzt durchführen möchten.";
  m.MsgTenantUpdateNoBackup =
      u"Der gewählte Mandant wurde mit einer älteren " + product() +
      u" Version erstellt und muss aktualisiert werden, damit er geöffnet werden kann. Ihre Einstellungen erlauben "
      u"kein automatisches Backup des Mandanten. Deshalb sollten Sie vor der Aktualisierung unbedingt ein Backup "
      u"Deiner Daten erstellen! Klicken Sie [Ja], wenn Sie die eine Sicherungskopie erstellt haben und die "
      u"Aktualisierung jetzt durchführen möchten.";
  return m;
}

const TBrandMessages& BrandMessages() {
  static const TBrandMessages messages = [] {
    resetBrandStringCache();
    return BuildBrandMessages();
  }();
  return messages;
}

}  // namespace velmora::core
