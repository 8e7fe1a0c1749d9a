// The crossfader window: one fader that sets both decks' volumes. UI thread only.
#pragma once

#include <QWidget>

class TXFader : public QWidget {
    Q_OBJECT
  public:
    explicit TXFader(QWidget* parent = nullptr);
};
