// The main window as the track editor's host: the library grid or the folder file list, as the
// main window shows them. UI thread only.
#pragma once

#include "editor/editdatahost.h"

class TForm1;

class TrackEditorHost : public zv::EditDataHost {
  public:
    explicit TrackEditorHost(TForm1& form) : form_(form) {}
    bool LibraryShown() const override;
    zv::LibraryDatabase* Library() override;
    std::string SelectedFile() const override;

  private:
    TForm1& form_;
};
