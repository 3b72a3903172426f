/*
 * Feeds a table of addresses to isOpenableUrl and compares each answer with the one its row
 * expects. The rows cover the scheme, in either letter case, the host that must follow it, and
 * characters that spoil an otherwise good address, such as spaces, backslashes and control codes.
 */
#include "platform/device/UrlPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct UrlCase {
    // A std::string, so that the row with an embedded NUL keeps all 22 bytes: 20 of address, the
    // NUL and the x. A char pointer would end at the NUL.
    std::string url;
    bool openable;
};

TEST(UrlPolicyTest, AcceptsOnlyCleanWebAddresses) {
    const UrlCase cases[] = {
        {"https://example.org", true},
        {"http://example.org/path?q=1#top", true},
        {"HTTPS://Example.org/", true},
        {"https://example.org/caf\xC3\xA9", true}, // UTF-8 text is fine
        {"", false},
        {"example.org", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"-https://example.org", false},
        {" https://example.org", false},
        {"https:/example.org", false},
        {"https://", false},
        {"http://", false},
        {"https:///path", false},
        {"https://?q", false},
        {"httpx://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org\\evil", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\r", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x1B]", false},
        {"https://example.org/\x7F", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\xC2\x9B", false}, // C1 control-sequence introducer
        {"https://example.org/\xC2\xA0", true},  // no-break space is not a control
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.url));
        EXPECT_EQ(isOpenableUrl(c.url), c.openable);
    }
}

} // namespace
} // namespace engine
