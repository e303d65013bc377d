// The notices client against a server on this machine: what it sends, the time stamp, the
// trimmed body, a connection kept for the next request, and failures as empty text.
#include "gui/notices/kor_net.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <sstream>

#include "loopback_http_server.h"

namespace zelu::gui {
namespace {

using test::LoopbackHttpServer;

// The local time as "yymmddhhnnss".
std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Twelve digits and the terminating null fit in 16.
  char text[16];
  std::strftime(text, sizeof text, "%y%m%d%H%M%S", &local);
  return text;
}

// Splits at the line feed and drops the carriage return before it. The recorded head ends before
// its blank line, so no empty entry follows the last header.
std::vector<std::string> HeadLines(const std::string& head) {
  std::vector<std::string> lines;
  std::istringstream stream(head);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(KorNetTest, SendsTheHeadersAndTheTimeStampAndTrimsTheBody) {
  // The body has white space at both ends, with a line break among it, to show that more than
  // plain spaces is trimmed.
  LoopbackHttpServer server([](const std::string&) {
    return LoopbackHttpServer::Reply{200, " \r\n300;60;600000;page;6\r\n\t"};
  });
  TKorNet net;
  // Stamps taken before and after the request bracket the one it sends, so the test doesn't depend
  // on the clock standing still.
  const std::string before = LocalStamp();
  const std::string text = net.GetText(server.Address("/new/cnfg.asp?Type=1&Name=Batch"));
  const std::string after = LocalStamp();
  EXPECT_EQ(text, "300;60;600000;page;6");

  ASSERT_EQ(server.Requests().size(), 1u);
  const std::vector<std::string> lines = HeadLines(server.Requests()[0].head);
  ASSERT_FALSE(lines.empty());
  const std::string prefix = "GET /new/cnfg.asp?Type=1&Name=Batch&ts=";
  ASSERT_TRUE(lines[0].starts_with(prefix)) << lines[0];
  // The prefix was asserted above, so this position lies within the line; 12 is the length of a
  // stamp.
  const std::string stamp = lines[0].substr(prefix.size(), 12);
  // Putting the line together again from its parts shows that nothing stands between the stamp and
  // the protocol version.
  EXPECT_EQ(lines[0], prefix + stamp + " HTTP/1.1");
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
  // Within the seconds the request took (the same century on both sides).
  EXPECT_LE(before, stamp);
  // Comparing as text gives the order in time, because the stamps have a fixed width and run from
  // year down to second.
  EXPECT_LE(stamp, after);
  // A set leaves the order of the headers open, while the exact comparison still fails on an
  // additional or missing one.
  const std::set<std::string> headers(lines.begin() + 1, lines.end());
  const std::string host = "Host: " + server.Address("").substr(std::string("http://").size());
  EXPECT_EQ(headers, (std::set<std::string>{host, "Accept: */*", "Accept-Language: zh-cn",
                                            "User-Agent: Mozilla/4.0 (compatible; ZELU)"}));
}

TEST(KorNetTest, TimeStampJoinsAQueryOrStartsOne) {
  // tm_mon counts from 0 and tm_year from 1900, so 11 becomes "12" and 126 becomes 2026, written
  // "26". Hour 9, minute 5 and second 7 are padded to two digits.
  const std::tm time{.tm_sec = 7, .tm_min = 5, .tm_hour = 9, .tm_mday = 18, .tm_mon = 11,
                     .tm_year = 126};
  EXPECT_EQ(TimeStampText(time), "261218090507");
  EXPECT_EQ(WithTimeStamp("http://s/new/p.asp", "261218090507"),
            "http://s/new/p.asp?ts=261218090507");
  EXPECT_EQ(WithTimeStamp("http://s/new/p.asp?Type=1", "261218090507"),
            "http://s/new/p.asp?Type=1&ts=261218090507");
}

TEST(KorNetTest, KeepsTheConnectionForTheNextRequest) {
  LoopbackHttpServer server(
      [](const std::string&) { return LoopbackHttpServer::Reply{200, "x"}; });
  TKorNet net;
  EXPECT_EQ(net.GetText(server.Address("/a")), "x");
  EXPECT_EQ(net.GetText(server.Address("/b")), "x");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The server numbers connections as it accepts them, so equal numbers mean that both requests
  // came over one socket.
  EXPECT_EQ(requests[0].connection, requests[1].connection);
}

TEST(KorNetTest, FailuresGiveEmptyText) {
  LoopbackHttpServer server([](const std::string& target) {
    // The error reply has a body, so the empty result must come from the status and not from an
    // empty answer.
    if (target.starts_with("/missing")) return LoopbackHttpServer::Reply{404, "not here"};
    // One byte over the limit, the smallest body that has to be refused.
    return LoopbackHttpServer::Reply{200, std::string(TKorNet::kMaximumBody + 1, 'x')};
  });
  TKorNet net;
  EXPECT_EQ(net.GetText(server.Address("/missing")), "");
  EXPECT_EQ(net.GetText(server.Address("/huge")), "");
  EXPECT_EQ(net.GetText("file:///etc/hostname"), "");
  EXPECT_EQ(net.GetText("not an address"), "");
  // Only the two web requests reached the server.
  EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
}  // namespace zelu::gui
