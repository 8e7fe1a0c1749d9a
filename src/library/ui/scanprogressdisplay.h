// What the library maintenance window needs of the scan-progress window (TScanInfo implements
// it), so that the maintenance window does not depend on the application's window classes.
// UI thread only.
#pragma once

#include <QString>

class ScanProgressDisplay {
  public:
    virtual ~ScanProgressDisplay() = default;
    // Shows the window with the heading, the file line and the bar at 0 of 0..maximum.
    virtual void BeginProgress(const QString& heading, const QString& fileLine, int maximum) = 0;
    // The bar at position, the file line, and how many items are done and still to do. Repaints
    // (and lets the operator cancel) at least ten times a second while it is called often enough.
    virtual void ShowProgress(int position, const QString& fileLine, int done, int toDo) = 0;
    // Lets the window repaint and take a Cancel while nothing else changes (a long search).
    virtual void KeepAlive() = 0;
    // True once the operator asked to stop (Escape or the Cancel button) since BeginProgress.
    virtual bool CancelRequested() const = 0;
    // Brings the window back to the front after a message box.
    virtual void ShowAgain() = 0;
    // Hides the window.
    virtual void EndProgress() = 0;
};
