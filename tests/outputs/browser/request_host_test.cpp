// The names a request may give the panel: loopback names and the address it
// arrived at, with the panel's port; never a web site's name, even one that
// looks like a loopback address.
#include "bench/outputs/browser/request_host.h"

#include <gtest/gtest.h>

namespace {

using namespace bench::browser;

TEST(RequestHost, TakesLoopbackNamesAndTheArrivalAddressWithThePortOnly) {
    struct Case {
        std::string_view host, arrived_at;
        bool panel;
    };
    const Case cases[] = {
        {"127.0.0.1:8080", "127.0.0.1", true},
        {"LOCALHOST:8080", "127.0.0.1", true},
        {"127.8.9.10:8080", "127.0.0.1", true},
        {"[::1]:8080", "::1", true},
        {"192.168.1.20:8080", "192.168.1.20", true},
        {"192.168.1.20:8080", "::ffff:192.168.1.20", true},   // an IPv4 client of a server on "::"
        {"[fe80::1]:8080", "fe80::1", true},
        {"localhost:8080", "192.168.1.20", true},
        {"192.168.1.21:8080", "192.168.1.20", false},
        {"127.evil.example:8080", "127.0.0.1", false},
        {"127.0.0.1.evil.example:8080", "127.0.0.1", false},
        {"localhost.evil.example:8080", "127.0.0.1", false},
        {"[::1]evil:8080", "::1", false},
        {"[::1", "::1", false},
        {"127.1:8080", "127.0.0.1", false},
        {"mypc.local:8080", "192.168.1.20", false},
        {"127.0.0.1:8081", "127.0.0.1", false},
        {"127.0.0.1", "127.0.0.1", false},      // port 80 is not the panel's
        {"127.0.0.1:", "127.0.0.1", false},
        {"127.0.0.1:08080x", "127.0.0.1", false},
        {":8080", "127.0.0.1", false},
        {"", "127.0.0.1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(panel_host(c.host, c.arrived_at, 8080), c.panel) << c.host << " at " << c.arrived_at;
    EXPECT_TRUE(panel_host("127.0.0.1", "127.0.0.1", 80)) << "no port is HTTP's own";
}

TEST(RequestHost, TakesThePagesOwnOriginOnly) {
    EXPECT_TRUE(panel_origin("http://127.0.0.1:8080", "127.0.0.1:8080", "127.0.0.1", 8080));
    EXPECT_TRUE(panel_origin("HTTP://192.168.1.20:8080", "192.168.1.20:8080", "192.168.1.20", 8080));
    EXPECT_FALSE(panel_origin("http://localhost:8080", "127.0.0.1:8080", "127.0.0.1", 8080)) << "another origin";
    EXPECT_FALSE(panel_origin("http://127.evil.example:8080", "127.evil.example:8080", "127.0.0.1", 8080));
    EXPECT_FALSE(panel_origin("null", "127.0.0.1:8080", "127.0.0.1", 8080));
}

}  // namespace
