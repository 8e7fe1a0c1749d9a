// TOptions: the options dialog. It reads the stored settings into its pages (ResetClick), writes
// them back on OK, applies them to the main window, the library grid and the players through
// its host, and hands equalizer, output-device, pitch-range and font changes on at once.
// Pages are added by whoever makes them (AddPage); the dialog orders them by title. Created once
// and only hidden and shown afterwards. UI thread only.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTabWidget>

#include "options/databasepage.h"
#include "options/equalizerpage.h"
#include "options/generalpage.h"
#include "options/optionshost.h"
#include "options/playerspage.h"
#include "options/securitypage.h"
#include "settings/settingsmodel.h"

class TOptions : public QDialog {
    Q_OBJECT
  public:
    // `appDir` is the program's folder, where the language, image and skin lists come from.
    TOptions(zv::SettingsModel& settings, const QString& appDir, QWidget* parent = nullptr);

    void SetHost(zv::OptionsHost* host) { host_ = host; }

    // Takes the page; a page with the title of one already there replaces it. Pages stand in the
    // order "General", "Players", "Database", "Security", "Equalizer", "Jingles", "Shortcuts";
    // others follow them.
    void AddPage(zv::OptionsPage* page);
    zv::OptionsPage* Page(const QString& title) const;

    void ResetClick();
    void OKClick();
    void CancelBtnClick();
    void SetOutput();
    void SetState();
    void FormActivate();
    void FormCreate();
    void PitchBarChange();
    void QVFontChange();
    void FontSizeChange();
    void ChangePassClick();
    void GoToURL(int tag);

    // The output devices as a player reports them: the module's device count, then each device.
    // Only the wave module counts (the other lists the same devices again).
    void OutputModuleInfo(int module, int count);
    void OutputDeviceInfo(int module, int index, const QString& description);
    const QStringList& OutputDevices() const { return devices_; }

    QTabWidget* Pages;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    zv::GeneralPage* General;
    zv::PlayersPage* Players;
    zv::DatabasePage* Database;
    zv::EqualizerPage* Equalizer;
    QPointer<zv::SecurityPage> Security;  // null once another page takes its place

    // Library column titles as the grid shows them (a language file may change them): "Time",
    // "Album", "Comment", "Year", "ID", "Played times", "Intro", "Outro".
    QString ColumnTitle[8];
    // Messages; %1 is the card, respectively the reason.
    QString CardMissing;
    QString SaveFailed;

  signals:
    // OK wrote and applied the settings (the hot keys are registered again on it).
    void Applied();

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    void DevicesListed();

    zv::SettingsModel& settings_;
    zv::OptionsHost* host_ = nullptr;
    QString appDir_;
    QStringList devices_;
    bool devicesKnown_ = false;
    QStringList pending_;
    int expected_ = -1;
    int received_ = 0;
    QSet<QString> warned_;
};
