// The seven-segment display: a short string of digits drawn as segment polygons, lit segments in
// OnColor and unlit ones faintly in OffColor on the background Color. It repaints only the digits
// that changed, through a work image and the last finished image. UI thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "controls/lcdgeometry.h"

namespace zv {

class TQVLCD : public QWidget {
    Q_OBJECT
  public:
    using NotifyEvent = std::function<void(QWidget* sender)>;

    explicit TQVLCD(QWidget* parent = nullptr);

    int DigitNum() const { return digitNum_; }
    void SetDigitNum(int n);
    int DigitSpacing() const { return digitSpacing_; }
    void SetDigitSpacing(int v);
    int GapX() const { return gapX_; }
    void SetGapX(int v);
    int GapY() const { return gapY_; }
    void SetGapY(int v);
    int SegmentWidth() const { return segmentWidth_; }
    void SetSegmentWidth(int v);
    QColor OnColor() const { return onColor_; }
    void SetOnColor(const QColor& c);
    QColor OffColor() const { return offColor_; }
    void SetOffColor(const QColor& c);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    QString Value() const { return QString::fromStdString(value_); }
    // Nothing when equal to the current value; a text with anything but digits, '-' and ' ' is
    // stored as "" (shown blank).
    void SetValue(const QString& text);
    int GetIntValue() const;  // 0 when the value is not an integer
    void SetIntValue(int n);
    bool IsPainting() const { return painting_; }

    NotifyEvent OnClick;

    // The geometry of the current size and settings.
    LcdGeometry Geometry() const;
    // How many digits have been drawn into the images so far (tests watch partial repaints).
    long long DigitsDrawn() const { return digitsDrawn_; }

    QSize sizeHint() const override { return QSize(35, 22); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void Relayout();
    void FullRepaint();
    void DrawDigit(QPainter& p, const LcdGeometry& g, int i, char c);
    void DrawValue(QPainter& p, const std::string& oldPadded, const std::string& newPadded, bool all);

    int digitNum_ = 2;
    int digitSpacing_ = 4;
    int gapX_ = 2;
    int gapY_ = 2;
    int segmentWidth_ = 2;
    QColor onColor_ = QColor(0, 255, 0);          // 65280
    QColor offColor_ = QColor(0x29, 0x4A, 0x29);  // 2705961 = $294A29 (blue, green, red bytes)
    QColor color_ = QColor(0, 0, 0);
    std::string value_ = "0";
    std::string lastPainted_;
    bool fullRepaint_ = true;
    bool painting_ = false;
    QImage work_;
    QImage finished_;
    long long digitsDrawn_ = 0;
};

}  // namespace zv
