// The deck's hundredths display (16 x 9, two digits) changes 100 times a second while a track
// plays. This program measures what one change costs through the control's own paint path
// (SetValue, whose update request the event loop turns into a paint into the window's backing
// store and its flush), in CPU time of this process, and expresses it as a share of one core at
// 100 changes a second. The same with a synchronous repaint() is shown beside it.
// References measured in the same run: a repaint with nothing changed (the finished image only)
// and a full repaint of every digit (what a colour change costs).
//
// Usage: bench_controls_lcd [updates]   (default 20000; the offscreen platform unless one is set)
// Exit status 1 when the 100-per-second share exceeds 2 % of one core.
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "controls/qvlcd.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Figure {
    double cpuPerUpdate;   // seconds
    double wallPerUpdate;  // seconds
};

Figure Measure(int n, const std::function<void(int)>& step) {
    for (int i = 0; i < 200; ++i) step(i);  // warm-up
    const double c0 = CpuSeconds(), w0 = WallSeconds();
    for (int i = 0; i < n; ++i) step(i);
    return {(CpuSeconds() - c0) / n, (WallSeconds() - w0) / n};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(
            "usage: bench_controls_lcd [UPDATES]\n"
            "  What one change of the deck's hundredths display costs through the control's own paint\n"
            "  path (UPDATES changes, default 20000), against a repaint with nothing changed and a full\n"
            "  repaint, in the same run; PASS when 100 changes a second take at most 2 % of one core.\n"
            "  Exit status 0 PASS, 1 FAIL, 2 the bench could not run.\n",
            stdout);
        return 0;
    }
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;

    QWidget window;
    window.resize(120, 40);
    zv::TQVLCD lcd(&window);  // as the deck sets it up
    lcd.resize(16, 9);
    lcd.move(10, 10);
    lcd.SetDigitSpacing(2);
    lcd.SetGapX(1);
    lcd.SetGapY(1);
    lcd.SetSegmentWidth(0);
    lcd.SetOffColor(QColor(0x29, 0x4A, 0x29));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        return 2;
    }
    const double dpr = lcd.devicePixelRatioF();

    char text[8];
    auto hundredths = [&](int i) {
        std::snprintf(text, sizeof text, "%02d", i % 100);
        lcd.SetValue(QString::fromLatin1(text));
        lcd.repaint();
    };
    const long long paintedBefore = lcd.DigitsDrawn();
    const Figure viaLoop = Measure(n, [&](int i) {
        std::snprintf(text, sizeof text, "%02d", i % 100);
        lcd.SetValue(QString::fromLatin1(text));
        QCoreApplication::processEvents();  // the update request becomes a paint
    });
    const double loopDigits = static_cast<double>(lcd.DigitsDrawn() - paintedBefore) / (n + 200);

    const long long digitsBefore = lcd.DigitsDrawn();
    const Figure partial = Measure(n, hundredths);
    const double digitsPerUpdate = static_cast<double>(lcd.DigitsDrawn() - digitsBefore) / (n + 200);

    const Figure unchanged = Measure(n, [&](int) { lcd.repaint(); });

    const QColor offA(0x29, 0x4A, 0x29), offB(0x29, 0x4A, 0x2A);
    const Figure full = Measure(n, [&](int i) {
        lcd.SetOffColor(i % 2 ? offA : offB);  // a colour change: every digit again
        hundredths(i);
    });

    const double share = viaLoop.cpuPerUpdate * 100.0 * 100.0;  // % of one core at 100 updates/s
    const double budget = 2.0;
    std::printf(
        "hundredths display 16x9, 2 digits, device-pixel ratio %.1f, %d updates per run, platform %s\n", dpr,
        n, qPrintable(QGuiApplication::platformName()));
    std::printf("  change + event loop   : %8.2f us CPU  (%8.2f us wall)  %.2f digits drawn per update\n",
                viaLoop.cpuPerUpdate * 1e6, viaLoop.wallPerUpdate * 1e6, loopDigits);
    std::printf("  change + repaint()    : %8.2f us CPU  (%8.2f us wall)  %.2f digits drawn per update\n",
                partial.cpuPerUpdate * 1e6, partial.wallPerUpdate * 1e6, digitsPerUpdate);
    std::printf("  reference, unchanged  : %8.2f us CPU  (finished image copied only)\n",
                unchanged.cpuPerUpdate * 1e6);
    std::printf("  reference, full redraw: %8.2f us CPU  (every digit, as after a colour change)\n",
                full.cpuPerUpdate * 1e6);
    std::printf("  ratio change / full redraw: %.2f   change / unchanged: %.2f  (repaint() path)\n",
                partial.cpuPerUpdate / full.cpuPerUpdate, partial.cpuPerUpdate / unchanged.cpuPerUpdate);
    std::printf("  at 100 updates/s: %.3f %% of one core (budget %.1f %%, ratio to budget %.3f) -> %s\n",
                share, budget, share / budget, share <= budget ? "PASS" : "FAIL");
    return share <= budget ? 0 : 1;
}
