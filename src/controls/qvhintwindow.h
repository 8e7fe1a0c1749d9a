// The floating preview window of the font box: a frameless tool-tip window that paints its text
// word-wrapped, inset by 2 pixels at the left and top. UI thread only.
#pragma once

#include <QWidget>

namespace zv {

class TQVHintWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TQVHintWindow(QWidget* parent = nullptr);

    // Takes the text, font and colours, and sizes itself for the text within maxWidth.
    void ShowText(const QString& text, const QFont& font, const QColor& textColor, const QColor& background,
                  int maxWidth);
    QString Text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString text_;
    QColor textColor_, background_;
};

}  // namespace zv
