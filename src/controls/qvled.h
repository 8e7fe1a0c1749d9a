// The indicator: a small round lamp with a caption beside, above or below it, that the user
// clicks to switch an option. It does not toggle itself: the owner's OnClick calls ChangeState.
// UI thread only.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "controls/ledlayout.h"

namespace zv {

class TQVLed : public QWidget {
    Q_OBJECT
  public:
    using NotifyEvent = std::function<void(QWidget* sender)>;

    explicit TQVLed(QWidget* parent = nullptr);
    ~TQVLed() override;

    TCaptionAlignment Alignment() const { return alignment_; }
    void SetAlignment(TCaptionAlignment a);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    bool Lit() const { return lit_; }
    void SetLit(bool lit) { SetState(lit); }
    bool Transparent() const { return GetTransparent(); }
    void SetTransparent(bool t);
    bool GetTransparent() const { return transparent_; }
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }

    // Toggles Lit, redraws the lamp and returns the new state.
    bool ChangeState();
    // Nothing when unchanged; else Lit := lit and the lamp is redrawn at once.
    void SetState(bool lit);

    NotifyEvent OnClick;

    QRect LampRect() const { return Layout().lamp; }
    QRect CaptionRect() const { return Layout().caption; }
    // How often the lamp and the caption have been painted (tests watch what a change redraws).
    int LampPaints() const { return lampPaints_; }
    int CaptionPaints() const { return captionPaints_; }

    QSize sizeHint() const override { return QSize(97, 17); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    void PaintLED(QPainter& p);
    void PaintCaption(QPainter& p);

  private:
    void Relayout();
    // The layout of the current size (a hidden control gets its resize event only when shown).
    const LedLayout& Layout() const;
    QColor ParentColor() const;
    void RedrawLamp();

    TCaptionAlignment alignment_ = caRight;
    QString caption_;
    bool lit_ = false;
    bool transparent_ = false;
    int tag_ = 0;
    mutable LedLayout layout_;
    mutable QSize layoutSize_;
    int lampPaints_ = 0;
    int captionPaints_ = 0;
};

}  // namespace zv
