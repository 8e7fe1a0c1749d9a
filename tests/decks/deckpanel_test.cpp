// The deck panel on the offscreen platform: every named control is there, nothing overlaps at the
// default and the narrowest width, and a view is drawn as given.
#include <gtest/gtest.h>

#include <QLabel>

#include "decks/ui/deckpanel.h"

namespace {

// The sixteen controls that must fit inside a deck's WindowPlayer; the volume and pitch frames and
// their controls are not in this list.
std::vector<QWidget*> DeckWidgets(zv::DeckPanel& panel, int deck) {
    const zv::DeckControls& d = panel.Deck(deck);
    return {d.Artist,    d.Title, d.Timem, d.Times,     d.Timef,  d.Intro, d.Outro,      d.Slider,
            d.TrackBack, d.Play,  d.Stop,  d.TrackForw, d.SetCue, d.ToCue, d.SearchBack, d.SearchForw};
}

// Each name carries its deck number, and the list alternates between decks 1 and 2; findChild
// searches all descendants by object name.
TEST(DeckPanel, ControlsAreNamedTaggedAndApartAtEveryWidth) {
    zv::DeckPanel panel;
    for (const char* name :
         {"Play1",       "Stop2",   "TrackBack1", "TrackForw2", "SetCue1",   "ToCue2",    "SearchBack1",
          "SearchForw2", "Slider1", "Pitch2",     "Volume1",    "Time1m",    "Time2s",    "Time1f",
          "Intro2",      "Outro1",  "PitchUp1",   "PitchDown2", "GainInfo1", "PitchInfo2"})
        EXPECT_NE(panel.findChild<QWidget*>(name), nullptr) << name;
    // The expected tags do not follow the deck number: on deck 2 both SearchBack and Play read 2.
    EXPECT_EQ(panel.Deck(1).TrackBack->Tag(), 0);
    EXPECT_EQ(panel.Deck(1).TrackForw->Tag(), 1);
    EXPECT_EQ(panel.Deck(2).SearchBack->Tag(), 2);
    EXPECT_EQ(panel.Deck(2).PitchUp->Tag(), 3);
    EXPECT_EQ(panel.Deck(2).Play->Tag(), 2);

    // The resize comes first so that panel.rect(), used below, matches the width passed to
    // LayoutDecks.
    for (int width : {640, zv::DeckPanel::kMinimumWidth}) {
        panel.resize(width, panel.height());
        panel.LayoutDecks(width);
        // Collects the frames of both decks, so each new frame is checked against every earlier
        // one, across decks too: six frames, fifteen pairs.
        std::vector<QRect> frames;
        for (int deck : {1, 2}) {
            const zv::DeckControls& d = panel.Deck(deck);
            for (QFrame* f : {d.VolCtrl, d.WindowPlayer, d.PitchCtrl}) {
                // contains needs the whole rectangle inside, so a frame cut off at the narrow
                // width fails here and reports the width and its name.
                EXPECT_TRUE(panel.rect().contains(f->geometry()))
                    << width << " " << f->objectName().toStdString();
                for (const QRect& other : frames) EXPECT_FALSE(other.intersects(f->geometry())) << width;
                frames.push_back(f->geometry());
            }
            // Inside the deck window nothing overlaps and everything fits.
            const auto widgets = DeckWidgets(panel, deck);
            // Geometries are tested against the window's local rect(), so they pass only if laid
            // out in WindowPlayer coordinates; j starts at i+1, giving 120 pairs for 16 widgets.
            for (size_t i = 0; i < widgets.size(); ++i) {
                EXPECT_TRUE(d.WindowPlayer->rect().contains(widgets[i]->geometry()))
                    << widgets[i]->objectName().toStdString();
                for (size_t j = i + 1; j < widgets.size(); ++j)
                    EXPECT_FALSE(widgets[i]->geometry().intersects(widgets[j]->geometry()))
                        << widgets[i]->objectName().toStdString() << " "
                        << widgets[j]->objectName().toStdString();
            }
        }
    }
}

TEST(DeckPanel, DrawsTheViewAndShowsIt) {
    zv::DeckPanel panel;
    // show() matters for the isVisible check at the end, since no child of a hidden panel is
    // visible.
    panel.resize(640, panel.height());
    panel.show();
    const QImage before = panel.grab().toImage();
    zv::DeckView v;
    v.artist = "Band";
    v.title = "Song";
    v.minutes = "- 3";
    v.seconds = "7";
    // The empty string must reach Timef unchanged (checked below).
    v.hundredths = "";
    v.intro = "0:07";
    v.pitch = 1012;
    v.pitchLabel = "+1.2%";
    v.playLight = true;
    v.stopLight = false;
    // Disables controls such as TrackForw, but Stop must stay enabled.
    v.enabled = false;
    v.sliderValue = 80;
    // Only deck 2 is drawn; the pixel check below expects it in the right half.
    panel.Draw(2, v);
    const zv::DeckControls& d = panel.Deck(2);
    EXPECT_EQ(d.Artist->text(), "Band");
    EXPECT_EQ(d.Intro->text(), "0:07");
    EXPECT_EQ(d.PitchInfo->text(), "+1.2%");
    EXPECT_EQ(d.Timem->Value(), "- 3");
    EXPECT_EQ(d.Timef->Value(), "");
    EXPECT_EQ(d.Pitch->Value(), 1012);
    EXPECT_EQ(d.Slider->Value(), 80);
    EXPECT_TRUE(d.Play->ButtonOn());
    EXPECT_FALSE(d.Stop->ButtonOn());
    EXPECT_FALSE(d.TrackForw->isEnabled());
    EXPECT_TRUE(d.Stop->isEnabled());  // Stop is never disabled
    // The right half of the picture changed; the left deck did not.
    const QImage after = panel.grab().toImage();
    ASSERT_EQ(before.size(), after.size());
    int changedRight = 0, changedLeft = 0;
    // Samples every second pixel each way; columns left of width/2 count as the left deck, so at
    // 640 these are x 0 to 318.
    for (int y = 0; y < after.height(); y += 2)
        for (int x = 0; x < after.width(); x += 2)
            if (before.pixel(x, y) != after.pixel(x, y))
                (x < after.width() / 2 ? changedLeft : changedRight)++;
    // More than 50 changed samples on the right and none on the left, so drawing deck 2 must not
    // repaint deck 1.
    EXPECT_GT(changedRight, 50);
    EXPECT_EQ(changedLeft, 0);
    // The decks are not an empty grey box: the LCDs and glyphs draw in several colours.
    QSet<QRgb> colours;
    // Samples every third pixel and expects more than eight distinct colours.
    for (int y = 0; y < after.height(); y += 3)
        for (int x = 0; x < after.width(); x += 3) colours.insert(after.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    // Without the cue row the decks are lower.
    v.cueRowShown = false;
    panel.Draw(2, v);
    EXPECT_EQ(panel.height(), zv::DeckPanel::kDeckHeightNoCue + 8);
    EXPECT_FALSE(d.SearchBack->isVisible());
    // Saves the image grabbed after the first Draw, not the one after the cue row was hidden.
    if (qEnvironmentVariableIsSet("ZV_SAVE_GRAB")) after.save(qEnvironmentVariable("ZV_SAVE_GRAB"));
}

}  // namespace
