// The bitmap push button of the decks and the playlist bar: one of two glyphs inside a one-pixel
// bevel, an optional on/off switch state, and OnMousePress repeated faster and faster while the
// left button is held. UI thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "controls/repeattimer.h"

class QMouseEvent;

namespace zv {

enum TQVButtonStyle { bsLowered = 0, bsRaised = 1 };
enum TBorderStyle { bsNone = 0, bsSingle = 1 };

class TQVButton : public QWidget {
    Q_OBJECT
  public:
    using NotifyEvent = std::function<void(QWidget* sender)>;
    using MouseEvent = std::function<void(QWidget* sender, QMouseEvent* e)>;

    explicit TQVButton(QWidget* parent = nullptr);
    ~TQVButton() override;

    // 0 = GlyphOff, 1 = GlyphOn. Setting copies the picture; a null picture clears the glyph.
    QImage GetSwitchGlyph(int index) const { return index == 0 ? glyphOff_ : glyphOn_; }
    void SetSwitchGlyph(int index, const QImage& glyph);
    QImage GlyphOff() const { return glyphOff_; }
    void SetGlyphOff(const QImage& g) { SetSwitchGlyph(0, g); }
    QImage GlyphOn() const { return glyphOn_; }
    void SetGlyphOn(const QImage& g) { SetSwitchGlyph(1, g); }
    bool GlyphIsSet(int index) const { return !GetSwitchGlyph(index).isNull(); }

    bool ButtonOn() const { return buttonOn_; }
    void SetButtonOn(bool on) { SetBtnState(on); }
    void SetBtnState(bool on);  // set and repaint when changed
    void ToggleSwitch() { SetBtnState(!buttonOn_); }
    TQVButtonStyle ButtonStyle() const { return style_; }
    void SetButtonStyle(TQVButtonStyle s) { SetBtnStyle(s); }
    void SetBtnStyle(TQVButtonStyle s);  // set and repaint when changed
    QColor ButtonLightColor() const { return light_; }
    void SetBtnLightColor(const QColor& c) { light_ = c; }  // the next paint uses it
    void SetButtonLightColor(const QColor& c) { SetBtnLightColor(c); }
    QColor ButtonShadowColor() const { return shadow_; }
    void SetBtnShadowColor(const QColor& c) { shadow_ = c; }
    void SetButtonShadowColor(const QColor& c) { SetBtnShadowColor(c); }
    int PressInterval() const { return pressInterval_; }
    void SetPressInterval(int ms) { pressInterval_ = ms; }
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool s);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    TBorderStyle BorderStyle() const { return border_; }
    void SetBorderStyle(TBorderStyle b);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool t);
    QColor Color() const;
    void SetColor(const QColor& c);
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }

    NotifyEvent OnMousePress;  // at left mouse-down and repeatedly while held
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;

    // The repeat timer (a QTimer unless a test puts in one of its own).
    void SetRepeatTimer(std::unique_ptr<RepeatTimer> timer);
    bool TimerRunning() const { return timerRunning_; }
    bool Tracking() const { return tracking_; }
    int Paints() const { return paints_; }  // how often the button has painted itself

    // The area inside the border, where the glyph and bevel are drawn.
    QRect ClientRect() const;

    QSize sizeHint() const override { return QSize(38, 17); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    void LeftDown(QMouseEvent* e);
    void RepeatStep();
    void StopTracking();

    QImage glyphOff_, glyphOn_;
    bool buttonOn_ = false;
    TQVButtonStyle style_ = bsRaised;
    QColor light_ = QColor(115, 115, 115);
    QColor shadow_ = QColor(33, 33, 33);
    int pressInterval_ = 400;
    int savedInterval_ = 400;
    bool showFocus_ = true;
    bool transparent_ = true;
    TBorderStyle border_ = bsSingle;
    bool tabStop_ = true;
    std::optional<QColor> color_;
    int tag_ = 0;

    bool tracking_ = false;
    bool timerRunning_ = false;
    std::unique_ptr<RepeatTimer> timer_;
    int paints_ = 0;
};

}  // namespace zv
