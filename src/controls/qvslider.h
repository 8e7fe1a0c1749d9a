// The bitmap slider of the decks, the crossfader and the equalizer: a ruler image with a thumb
// image that the user drags. Reports OnChange while the value changes (by code or dragging) and
// OnChanged when a drag ends; owners read Dragging() to leave it alone meanwhile. UI thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

#include "controls/slidermapping.h"

namespace zv {

enum TSliderOrientation { soHorizontal = 0, soVertical = 1 };

class TQVSlider : public QWidget {
    Q_OBJECT
  public:
    using NotifyEvent = std::function<void(QWidget* sender)>;

    explicit TQVSlider(QWidget* parent = nullptr);

    // 0 thumb, 1 ruler. Setting copies the picture; a null picture restores the built-in one.
    QImage GetImage(int index) const;
    void SetImage(int index, const QImage& img);
    QImage ImageThumb() const { return GetImage(0); }
    void SetImageThumb(const QImage& img) { SetImage(0, img); }
    QImage ImageRuler() const { return GetImage(1); }
    void SetImageRuler(const QImage& img) { SetImage(1, img); }
    bool ImageIsSet(int index) const;  // set by the user (what a form would store)

    TSliderOrientation Orientation() const { return orientation_; }
    void SetOrientation(TSliderOrientation o);
    int MinValue() const { return mapping_.minValue; }
    void SetMinValue(int v);
    int MaxValue() const { return mapping_.maxValue; }
    void SetMaxValue(int v);
    // Applies only when minimum < maximum; then re-applies the current value (clamping it).
    void SetRange(int minimum, int maximum);
    int Value() const { return value_; }
    // Clamps, stores and moves the thumb; OnChange when the stored value changed.
    void SetValue(int v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    QColor Color() const;
    void SetColor(const QColor& c);
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }

    bool ReadOnly() const { return readOnly_; }
    // A read-only slider cannot be dragged; making it read-only while dragging ends the drag.
    void SetReadOnly(bool r);
    bool Dragging() const { return dragging_; }

    NotifyEvent OnChange;
    NotifyEvent OnChanged;
    NotifyEvent OnDblClick;

    QRect ThumbRect() const;
    int Travel() const { return Mapping().travel; }
    SliderMapping Mapping() const;

    QSize sizeHint() const override { return QSize(204, 24); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    void Invalidate();
    void EnsurePictures() const;
    QSize ThumbSize() const;
    QSize RulerSize() const;
    int Along(QPoint p) const { return orientation_ == soHorizontal ? p.x() : p.y(); }
    bool OnThumb(QPoint p) const;
    void UpdateCursor(QPoint p);

    SliderMapping mapping_;
    int value_ = 0;
    TSliderOrientation orientation_ = soHorizontal;
    bool transparent_ = true;
    std::optional<QColor> color_;
    int tag_ = 0;
    bool readOnly_ = false;
    bool dragging_ = false;
    int grab_ = 0;

    QImage userThumb_, userRuler_;
    // The pictures in use: the user's, or the built-in ones drawn for the current ratio.
    mutable QImage thumb_, ruler_, rulerMasked_;
    mutable qreal picturesDpr_ = 0;
};

}  // namespace zv
