/*
 * Holds the ID3v1 genre names as one comma text that is split into a vector on first use.
 * "Unknown" sits at index 0, so tag byte c sits at index c + 1. A name lookup compares lengths
 * first, then letters without regard to case. The code and name functions convert between a tag
 * byte and a list index with that offset of one.
 */
#include "library/id3v1genres.h"

namespace zv {
namespace {

// The list in its comma-text form: names with blanks stand in double quotes.
constexpr std::string_view kCommaText =
    "Unknown,Blues,\"Classic Rock\",Country,Dance,Disco,Funk,Grunge,Hip-Hop,Jazz,Metal,\"New Age\","
    "Oldies,Other,Pop,R&B,Rap,Reggae,Rock,Techno,Industrial,Alternative,Ska,\"Death Metal\",Pranks,"
    "Soundtrack,Euro-Techno,Ambient,Trip-Hop,Vocal,Jazz+Funk,Fusion,Trance,Classical,Instrumental,Acid,"
    "House,Game,\"Sound Clip\",Gospel,Noise,AlternRock,Bass,Soul,Punk,Space,Meditative,"
    "\"Instrumental Pop\",\"Instrumental Rock\",Ethnic,Gothic,Darkwave,Techno-Industrial,Electronic,"
    "Pop-Folk,Eurodance,Dream,\"Southern Rock\",Comedy,Cult,Gangsta,\"Top 40\",\"Christian Rap\","
    "Pop/Funk,Jungle,\"Native American\",Cabaret,\"New Wave\",Psychedelic,Rave,Showtunes,Trailer,Lo-Fi,"
    "Tribal,\"Acid Punk\",\"Acid Jazz\",Polka,Retro,Musical,\"Rock & Roll\",\"Hard Rock\",Folk,Folk/Rock,"
    "\"National Folk\",Swing,\"Fast Fusion\",Bebob,Latin,Revival,Celtic,Bluegrass,Avantgarde,"
    "\"Gothic Rock\",\"Progressive Rock\",\"Psychedelic Rock\",\"Symphonic Rock\",\"Slow Rock\","
    "\"Big Band\",Chorus,\"Easy Listening\",Acoustic,Humour,Speech,Chanson,Opera,\"Chamber Music\","
    "Sonata,Symphony,\"Booty Bass\",Primus,\"Porn Groove\",Satire,\"Slow Jam\",Club,Tango,Samba,"
    "Folklore,Ballad,\"Power Ballad\",\"Rhythmic Soul\",Freestyle,Duet,\"Punk Rock\",\"Drum Solo\","
    "Acapella,Euro-House,\"Dance Hall\",Goa,\"Drum & Bass\",Club-House,Hardcore,Terror,Indie,BritPop,"
    "Negerpunk,\"Polsk Punk\",Beat,\"Christian Gangsta Rap\",\"Heavy Metal\",\"Black Metal\",Crossover,"
    "\"Contemporary Christian\",\"Christian Rock\",Merengue,Salsa,\"Trash Metal\"";

// Quotes toggle a flag, so commas inside quotes stay in the name and the quote marks themselves
// are dropped: "\"Top 40\",Christian" gives "Top 40" and "Christian".
std::vector<std::string> Build() {
    std::vector<std::string> names;
    std::string name;
    bool quoted = false;
    for (char c : kCommaText) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    // The text has no trailing comma, so the last name is added after the loop.
    names.push_back(name);
    return names;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

const std::vector<std::string>& Id3v1Genres() {
    // Built once, on the first call; later calls return the same vector.
    static const std::vector<std::string> genres = Build();
    return genres;
}

int Id3v1GenreIndex(std::string_view name) {
    const auto& genres = Id3v1Genres();
    for (size_t i = 0; i < genres.size(); ++i) {
        const std::string& g = genres[i];
        // Lengths are compared first, so only names of equal length get the letter-by-letter test.
        if (g.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < g.size() && same; ++k) same = Lower(g[k]) == Lower(name[k]);
        // Returns the first match; a name matching none of the genres gives -1.
        if (same) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Id3v1GenreName(unsigned char code) {
    const auto& genres = Id3v1Genres();
    // Index is code + 1: code 0 gives index 1, "Blues".
    const size_t index = size_t{code} + 1;
    // A code past the end of the list gives genres[0], "Unknown".
    return index < genres.size() ? genres[index] : genres[0];
}

unsigned char Id3v1GenreCode(std::string_view name) {
    // Index minus one, wrapped to a byte: "Blues" (1) gives 0, "Unknown" (0) gives 255, an unknown
    // name (-1) gives 254.
    return static_cast<unsigned char>((Id3v1GenreIndex(name) - 1) & 0xff);
}

}  // namespace zv
