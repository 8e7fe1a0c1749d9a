// The language applied to every window: captions, hints, column titles and message texts, with
// the windows' components found by their object names (a component not built yet is simply not
// found). Lives as a child of the main window and keeps the texts no window holds yet. UI thread
// only.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "looks/langlines.h"

class TForm1;

namespace zv {

class LanguageApplier : public QObject {
    Q_OBJECT
  public:
    // The main window's applier, made at the first call.
    static LanguageApplier& Of(TForm1& form);

    // Loads AppDir + name + ".lng" and applies it. False, changing nothing, when the file is not
    // there (or the name is not a plain file name). "English" without its file applies the
    // built-in English texts.
    bool SetLanguage(const QString& name);
    // Applies lines in the order: hints, captions window by window, messages, derived texts.
    void Apply(const LangLines& lines);

    // The built-in English texts as the lines of a language file.
    static QStringList BuiltInEnglish();

    // Texts kept here until the windows that show them hold them themselves.
    QString FilterNone = QStringLiteral("None");
    QString Second = QStringLiteral("Second");
    QString Seconds = QStringLiteral("Seconds");
    QString ControlOpen = QStringLiteral("Open control");
    QString ControlClose = QStringLiteral("Close control");
    QString DelDataTitl = QStringLiteral("Delete?");
    QString DelDataText = QStringLiteral("Delete %n from the database?");
    QString PreListenMsg = QStringLiteral(
        "Put the fader of player %P down,\nand switch the headphone to player %P.\n\nNow pre-listen to "
        "track?");
    QString PreListenErr = QStringLiteral("Listening not possible!\nPut a player on Stop or Pause");
    QString FileDoesntExist = QStringLiteral("doesn't exist!");

  private:
    explicit LanguageApplier(TForm1& form);
    QList<QObject*> Named(QWidget* window, const QString& name) const;
    void ApplyHints(const LangLines& lines);
    void ApplyCaptions(const LangLines& lines);
    void ApplyMessages(const LangLines& lines);
    void ApplyDerived();

    TForm1& form_;
};

// The missing-file warning: `name` becomes "\"name\" " + the language's "doesn't exist!" text.
void ShowFileDoesntExist(TForm1& form, QString& name);

}  // namespace zv
