// The about window: a help page, a scrolling credits page and a page of web links.
// UI thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

class TProgInfo : public QDialog {
    Q_OBJECT
  public:
    explicit TProgInfo(QWidget* parent = nullptr);

    // Opens a link label: tag 0 as a web address ("http://" added), tag 1 as a mail address
    // ("mailto:" added), any other tag as it stands. An empty caption opens nothing.
    void GoToURL(QLabel* sender);
    // The address GoToURL opens for a label; empty when there is nothing to open.
    static QString LinkAddress(const QString& caption, int tag);

    void Timer1Timer();
    void Button1Click();

    QTabWidget* Tabs;
    QWidget* Controls;
    QWidget* About;
    QWidget* WWW;
    QPlainTextEdit* Memo2;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Memo1;
    QPushButton* Button1;
    QTimer* Timer1;
    // WWW page link labels
    QLabel* Zelvaron;
    QLabel* EMail;
    QLabel* Label5;
    QLabel* Label4;
    QLabel* Mailing;
    QLabel* AudioXL;
    QLabel* Terratec;
    QLabel* ID3;
    QLabel* XAudio;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AboutShow();
    void AboutHide();
    QLabel* MakeLink(const QString& name, const QString& caption, int tag);
};
