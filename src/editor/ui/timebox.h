// The intro and outro box: an edit whose keys, key releases, clicks and entering are handed to
// the editor window's handlers (IntroKeyDown, IntroKeyUp, IntroMouseUp, IntroEnter), which run
// the overwrite-style m:ss entry (editor/timeentry.h). UI thread only.
#pragma once

#include <QLineEdit>
#include <functional>

#include "editor/timeentry.h"

namespace zv {

class TimeBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit TimeBox(QWidget* parent = nullptr);

    // The entry state of what the box shows, and showing a state.
    TimeEntry State() const;
    void Show(const TimeEntry& state);
    static TimeKey KeyOf(const QKeyEvent* event);

    // Return true when the key was handled (it then goes no further).
    std::function<bool(TimeBox*, QKeyEvent*)> OnKeyDown;
    std::function<void(TimeBox*, QKeyEvent*)> OnKeyUp;
    std::function<void(TimeBox*)> OnMouseUp;
    std::function<void(TimeBox*)> OnEnter;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace zv
