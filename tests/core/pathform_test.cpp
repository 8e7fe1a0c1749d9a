// The stored form of file paths: readable paths as they are, any other bytes back exactly.
#include "core/pathform.h"

#include <gtest/gtest.h>

namespace {

TEST(PathForm, StoredFormRoundTripsEveryPathAndLeavesReadableOnesAlone) {
    struct Case {
        std::string path;
        std::string stored;
    } cases[] = {
        {"/music/a b.mp3", "/music/a b.mp3"},
        {"/music/\xC3\xA9t\xC3\xA9 100%.mp3", "/music/\xC3\xA9t\xC3\xA9 100%.mp3"},  // UTF-8 stays
        {"/music/Caf\xE9.mp3", "file:///music/Caf%E9.mp3"},                          // Latin-1
        {"/m/\xE9 100%,\"x\".mp3", "file:///m/%E9%20100%25,\"x\".mp3"},
        {"/m/\xC3\xA9\xFF", "file:///m/%C3%A9%FF"},     // UTF-8 and a bad byte in one name
        {"file:///m/x.mp3", "file://file:///m/x.mp3"},  // a real name that looks like the escape
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zv::StoredPathForm(c.path), c.stored) << c.path;
        EXPECT_EQ(zv::PathFromStoredForm(zv::StoredPathForm(c.path)), c.path) << c.path;
    }
    // URLs written by other players.
    EXPECT_EQ(zv::PathFromStoredForm("file://localhost/m/a%20b.mp3"), "/m/a b.mp3");
    EXPECT_EQ(zv::PathFromStoredForm("file:///m/caf%e9.mp3"), "/m/caf\xE9.mp3");
    EXPECT_EQ(zv::PathFromStoredForm("file:///m/100%.mp3"), "/m/100%.mp3");  // a lone '%' stays
    EXPECT_EQ(zv::PathFromStoredForm("file:///m/%zz%4"), "/m/%zz%4");
}

}  // namespace
