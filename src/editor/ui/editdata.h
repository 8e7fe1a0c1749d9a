// The track record editor window ("Track + ID3 tag editor"): one library row and its file's
// ID3v1 and ID3v2 tags, or (when the main window shows its folder file list) only the tags of
// the file selected there. Every decision is EditDataCore's; the window shows the core's values
// and hands back the boxes. Messages go through zv::Dialogs.
//
// Use: ShowTrackEditor(editor, host) from the library's pop-up ("Edit info track(s)") and the
// file list; Open(host) shows it without waiting (tests). UI thread only.
#pragma once

#include <QDialog>
#include <memory>

#include "editor/editdatacore.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {
class TQVButton;
class TimeBox;
}  // namespace zv

class TEditData : public QDialog {
    Q_OBJECT
  public:
    explicit TEditData(QWidget* parent = nullptr);
    ~TEditData() override;

    // Shows the window for `host` without waiting and runs FormActivate; Edit does the same
    // modally and returns the result (Accepted for Close, Rejected for Escape).
    void Open(zv::EditDataHost& host);
    int Edit(zv::EditDataHost& host);
    zv::EditDataCore* Core() { return core_.get(); }  // nullptr before the first Open

    void FormCreate();
    void FormActivate();
    void EditRecord();
    void SelBackClick();
    void SelForwClick();
    void SaveBtnClick();
    void CloseBtnClick();
    void GotoURL(int tag);

    // The boxes as the operator left them, and showing a record in them.
    zv::TrackFields Boxes() const;
    void ShowBoxes(const zv::TrackFields& f);

    // Controls
    QLineEdit* FileName;
    QLineEdit* Artist;
    QLineEdit* Title;
    QLineEdit* Album;
    QLineEdit* Comment;
    QLineEdit* Year;
    QComboBox* v1Genre;
    QComboBox* v2Genre;
    QLineEdit* Composer;
    QLineEdit* OrgArtist;
    QLineEdit* Copyright;
    QLineEdit* EncodedBy;
    QComboBox* Gain;
    zv::TimeBox* Intro;
    zv::TimeBox* Outro;
    QLabel* Time;
    QLabel* Duration;
    QLabel* PlayedTimes;
    QLabel* ID;
    QLabel* TimeLabel;
    QLabel* DurationLabel;
    QLabel* PlayedLabel;
    QLabel* IDLabel;
    zv::TQVButton* SelBack;
    zv::TQVButton* SelForw;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;
    QLabel* Link1;
    QLabel* Link2;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    bool AllKeyDown(QKeyEvent* event);
    bool AllKeyPress(QKeyEvent* event);
    bool NumKeyPress(QKeyEvent* event);
    bool IntroKeyDown(zv::TimeBox* box, QKeyEvent* event);
    void IntroKeyUp(zv::TimeBox* box, QKeyEvent* event);
    void IntroMouseUp(zv::TimeBox* box);
    void IntroEnter(zv::TimeBox* box);
    void ShowStepButtons();
    void BuildControls();

    std::unique_ptr<zv::EditDataCore> core_;  // made afresh at each opening
};

namespace zv {
// "Edit info track(s)": the editor, modally; afterwards, when library rows are marked, every
// mark is removed. Nothing happens without an editor.
void ShowTrackEditor(TEditData* editor, EditDataHost& host);
}  // namespace zv
