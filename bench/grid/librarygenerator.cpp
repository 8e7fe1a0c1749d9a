/*
 * Builds a repeatable table of fake music tracks from one seeded Mersenne Twister. A pool of 4,000
 * artist names is drawn first; then each row picks an artist, a genre, album words and title words
 * and fills 15 string cells. Every value, including the draws made only for some rows, comes from
 * that single generator in a fixed order, so the same seed and count always give identical rows.
 * Adding, removing or reordering any draw changes every row after it. Pick and Words draw from the
 * static word tables, and MinSec formats durations.
 */
#include "librarygenerator.h"

#include <random>

namespace zvbench {

namespace {

const char* kFirst[] = {"John",  "Paul", "Anna",   "Maria", "David", "Sarah", "Michael", "Laura",
                        "Peter", "Emma", "Tom",    "Lisa",  "Frank", "Nina",  "Marco",   "Sofia",
                        "Jan",   "Eva",  "Carlos", "Ines",  "Kurt",  "Mia",   "Leon",    "Julia",
                        "Oscar", "Vera", "Hugo",   "Lena",  "Ivan",  "Rosa"};
const char* kLast[] = {"Smith",    "Jones",  "Miller", "Davis",  "Garcia",   "Wilson",   "Moore",   "Taylor",
                       "Clark",    "Lewis",  "Walker", "Young",  "King",     "Wright",   "Scott",   "Green",
                       "Baker",    "Adams",  "Nelson", "Hill",   "Campbell", "Mitchell", "Roberts", "Carter",
                       "Phillips", "Evans",  "Turner", "Torres", "Parker",   "Collins",  "Edwards", "Stewart",
                       "Morris",   "Murphy", "Cook",   "Rogers", "Morgan",   "Peterson", "Cooper",  "Reed"};
const char* kWords[] = {
    "Love",   "Night",   "Dance",   "Fire",    "Heart", "Dream",  "Rain",     "Summer",   "City",
    "Light",  "Blue",    "Gold",    "Shadow",  "River", "Road",   "Star",     "Moon",     "Sun",
    "Wild",   "Free",    "Time",    "Home",    "Stone", "Wave",   "Storm",    "Midnight", "Paradise",
    "Angel",  "Thunder", "Silver",  "Desert",  "Ocean", "Velvet", "Electric", "Golden",   "Broken",
    "Lonely", "Crazy",   "Sweet",   "Cold",    "Hot",   "Little", "Big",      "Last",     "First",
    "Lost",   "Young",   "Forever", "Tonight", "Again", "Away",   "Down",     "Up",       "Together",
    "Alone",  "Rhythm",  "Groove",  "Soul",    "Funk",  "Disco",  "Machine",  "Radio",    "Satellite",
    "Mirror", "Echo"};
const char* kGenres[] = {"Pop",        "Rock",       "Dance",     "House",  "Techno",    "Hip-Hop",
                         "R&B",        "Soul",       "Funk",      "Disco",  "Jazz",      "Blues",
                         "Reggae",     "Country",    "Folk",      "Metal",  "Punk",      "Alternative",
                         "Electronic", "Trance",     "Classical", "Latin",  "Hard Rock", "Soft Rock",
                         "Acid Jazz",  "Euro-House", "Top 40",    "Oldies", "Ballad",    "Gospel"};

// Draws a uniform index over the whole array, with N taken from the array's type, so the tables
// can grow without changing callers; the distribution's bounds are inclusive, hence N - 1.
template <size_t N>
const char* Pick(std::mt19937& rng, const char* (&list)[N]) {
    return list[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

// Joins between min and max words (both inclusive) with single spaces, never a leading or trailing
// one; e.g. min 1, max 3 drawing 2 gives something like "Fire Moon". Each word is its own draw, so
// a word may repeat.
std::string Words(std::mt19937& rng, int min, int max) {
    const int n = std::uniform_int_distribution<int>(min, max)(rng);
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += Pick(rng, kWords);
    }
    return s;
}

// Minutes, then seconds padded to two digits: 125 gives "2:05", and 4800 gives "80:00" because
// minutes are not folded into hours. Every caller in this file passes a positive value.
std::string MinSec(int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    return buf;
}

}  // namespace

std::vector<TrackRow> GenerateLibrary(int count, unsigned seed) {
    std::mt19937 rng(seed);
    // About 4,000 artists, each with a few albums.
    std::vector<std::string> artists;
    // The four name shapes cycle by index, so each shape covers 1,000 of the artists. Names may
    // coincide, which only makes some names more frequent. The DJ names end in i % 97.
    for (int i = 0; i < 4000; ++i) {
        switch (i % 4) {
            case 0:
                artists.push_back(std::string("The ") + Pick(rng, kWords) + " " + Pick(rng, kWords) + "s");
                break;
            case 1:
                artists.push_back(std::string(Pick(rng, kFirst)) + " " + Pick(rng, kLast));
                break;
            case 2:
                artists.push_back(std::string(Pick(rng, kLast)) + " & " + Pick(rng, kLast));
                break;
            default:
                artists.push_back(std::string("DJ ") + Pick(rng, kWords) + std::to_string(i % 97));
        }
    }
    std::vector<TrackRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Artists are drawn with replacement, so with 100,000 rows each pool entry turns up about
        // 25 times, with different albums.
        const std::string& artist =
            artists[std::uniform_int_distribution<size_t>(0, artists.size() - 1)(rng)];
        const std::string genre = Pick(rng, kGenres);
        const std::string album = Words(rng, 1, 3);
        const std::string title = Words(rng, 1, 4);
        int seconds = std::uniform_int_distribution<int>(90, 420)(rng);
        // Every 50th row (0, 50, 100, ...) is replaced by a 20 to 80 minute mix. The first draw
        // still happens, so the draw sequence is the same for every index.
        if (i % 50 == 0) seconds = std::uniform_int_distribution<int>(1200, 4800)(rng);  // long mixes
        const int year = std::uniform_int_distribution<int>(1960, 2025)(rng);
        std::string comment;
        // Only every third row gets a comment, and only those rows take the extra draws.
        if (i % 3 == 0) comment = "Ripped from CD, " + Words(rng, 1, 2);
        // Track numbers cycle from 1 to 20 and are zero-padded to two digits in the file name.
        const int track = i % 20 + 1;
        char num[8];
        std::snprintf(num, sizeof num, "%02d", track);
        TrackRow row(15);
        // The row index i at the end of the path keeps every path unique, even when genre, artist,
        // album and title all repeat.
        row[0] = "/home/dj/Music/" + genre + "/" + artist + "/" + album + "/" + num + " - " + title + " " +
                 std::to_string(i) + ".mp3";
        row[1] = artist;
        row[2] = title;
        row[3] = album;
        row[4] = std::to_string(year);
        row[5] = comment;
        row[6] = genre;
        // The second genre cell repeats the first on every fourth row and is empty otherwise.
        row[7] = i % 4 == 0 ? genre : "";
        row[8] = MinSec(seconds);
        // Every fifth row gets an intro of 5 to 40 seconds and an outro mark 20 seconds before its
        // end; e.g. 200 seconds gives an outro of "3:00". All other rows hold "0:00" in both
        // cells.
        row[9] = i % 5 == 0 ? MinSec(std::uniform_int_distribution<int>(5, 40)(rng)) : "0:00";
        row[10] = i % 5 == 0 ? MinSec(seconds - 20) : "0:00";
        // Labels come in blocks of 5,000 rows: rows 0 to 4999 give "Scan 1", and row 5000 starts
        // "Scan 2".
        row[11] = "Scan " + std::to_string(i / 5000 + 1);
        // Hundredths of a second, consistent with the time cell: seconds times 100 plus a random 0
        // to 99; e.g. 200 s gives 20000 to 20099.
        row[12] = std::to_string(seconds * 100 + std::uniform_int_distribution<int>(0, 99)(rng));
        // The last two cells are a whole number from -6 to 6 and a count from 0 to 40.
        row[13] = std::to_string(std::uniform_int_distribution<int>(-6, 6)(rng));
        row[14] = std::to_string(std::uniform_int_distribution<int>(0, 40)(rng));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace zvbench
