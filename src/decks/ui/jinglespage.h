// The options dialog's "Jingles" page: the jingle list (`JingleData`, columns "File" and
// "Description"), the edits `FileName` and `Description` (25 characters), the file button "...",
// Add, Clear, Play (a modal preview in a jingle window) and Remove (asked first, No by default).
// Every change is saved at once and mirrored in the main window's drop-down. UI thread only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "options/optionspage.h"

class TJingleWindow;

namespace zv {

class JingleDesk;

class JinglesPage : public OptionsPage {
    Q_OBJECT
  public:
    explicit JinglesPage(JingleDesk& desk, QWidget* parent = nullptr);

    QTableWidget* JingleData;
    QLineEdit* FileName;
    QLineEdit* Description;
    QPushButton* OpenFile;
    QPushButton* AddJingleBtn;
    QPushButton* ClearBtn;
    QPushButton* PlayJingleBtn;
    QPushButton* RemoveJingleBtn;
    // The removal question; "%j" is the description.
    QString DelJingleTitl = QStringLiteral("Delete jingle");
    QString DelJingleText = QStringLiteral("Do you really want to delete %j from the jingle list?");

    void Reset(const Settings& settings) override;
    void Write(Settings& settings) const override;
    void Activate() override { ShowList(); }

    void OpenFileClick();
    void AddJingleBtnClick();
    void ClearBtnClick();
    void PlayJingleBtnClick();
    void RemoveJingleBtnClick();

    // How the preview window runs (exec by default; tests drive it in place).
    std::function<void(TJingleWindow&)> RunModal;

  private:
    void ShowList();
    void Changed();

    JingleDesk& desk_;
};

}  // namespace zv
