// The pre-listen player on the main window: the `PreListen` panel over `DataPlayer`, the file
// from the library's current row (or the file list's selection), the card from the settings and
// the decks' states, and the operator's questions through the dialog service. UI thread only.
#pragma once

#include <memory>

#include "decks/prelisten.h"

class TForm1;

namespace zv {

class PreListenPanel;

class MainPreListen : public PreListenHost {
  public:
    // Makes the panel at the right of the status bar, under the library, and the library pop-up's
    // "Pre-listen track" (Shift+P) and "Stop pre-listening" (Shift+S) ahead of its other entries;
    // wires them to the pre-listen over the form's DataPlayer.
    explicit MainPreListen(TForm1& form);
    ~MainPreListen() override;

    PreListenPanel* Panel() const { return panel_; }
    PreListen& Core() { return *core_; }

    void PlayRecordClick();
    void StopRecordClick();

    int PreListenCardSetting() const override;
    int PreListenChannel() const override;
    int DeckCard(int deck) const override;
    bool DeckPlaying(int deck) const override;
    void MissingFile(const std::string& file) override;
    bool Ask(const std::string& text) override;
    void Warn(const std::string& text) override;

  private:
    std::string ChosenFile() const;

    TForm1& form_;
    PreListenPanel* panel_;
    std::unique_ptr<PreListen> core_;
};

}  // namespace zv
