// The join address as typed: a host name and a port in range, and nothing else, however long.
#include "net/host_port.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostPortTest, AHostAndAPortInRangeAreRead) {
  struct Case {
    const char* text;
    const char* host;
    int port;
  };
  // Ports 1 and 65535 are the two ends of the accepted range, and leading zeros do not count
  // against it: "00080" reads as 80.
  const Case cases[] = {
      {"192.168.1.20:4000", "192.168.1.20", 4000},
      {"localhost:1", "localhost", 1},
      {"my-box.lan:65535", "my-box.lan", 65535},
      {"h:00080", "h", 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HostPort out;
    ASSERT_TRUE(parseHostPort(c.text, out));
    EXPECT_STREQ(out.host, c.host);
    EXPECT_EQ(out.port, c.port);
  }
  // Host and port are both at their longest here; the refusal test below uses a host one character
  // longer.
  const std::string longest = std::string(HOST_NAME_MAX_LENGTH, 'a') + ":65535";
  HostPort out;
  EXPECT_TRUE(parseHostPort(longest.c_str(), out));
  EXPECT_EQ(std::string(out.host), std::string(HOST_NAME_MAX_LENGTH, 'a'));
}

TEST(HostPortTest, AnythingElseIsRefused) {
  const std::string tooLongHost = std::string(HOST_NAME_MAX_LENGTH + 1, 'a') + ":1";
  const std::string endless(100000, '1');
  // The near misses sit just past a limit, such as port 0 and 65536, or add one stray sign, blank
  // or colon.
  const char* cases[] = {
      "",
      "4000",
      ":4000",
      "host:",
      "host:0",
      "host:65536",
      "host:99999",
      "host:123456",
      "host:-1",
      "host:+80",
      "host: 80",
      "host:80 ",
      "a:b:80",
      "::1:80",
      "[::1]:80",
      "ho st:80",
      "host%n:80",
      "h\tost:80",
      "host:8x",
      "host:80\n",
      "tab\x01:80",
      tooLongHost.c_str(),
      endless.c_str(),
      nullptr,
  };
  for (const char* text : cases) {
    // A std::string must not be built from null, and the cut keeps the 100000-digit case from
    // flooding a failure message.
    SCOPED_TRACE(text ? std::string(text).substr(0, 40) : "null");
    HostPort out;
    // Starting from 7 shows that a refusal itself resets the port to 0.
    out.port = 7;
    EXPECT_FALSE(parseHostPort(text, out));
    EXPECT_EQ(out.port, 0);
    EXPECT_STREQ(out.host, "");
  }
}

}  // namespace
