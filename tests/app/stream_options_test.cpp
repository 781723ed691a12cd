// The stream's options on the command line.
#include "app/program_options.h"
#include "app/stream/icecast/mp3_encoder.h"
#include "app/stream/stream_url.h"

#include <gtest/gtest.h>

namespace wavecrest {
namespace {

TEST(StreamUrl, ReadsTheMountAndTheDefaults) {
  const struct {
    const char* text;
    std::optional<StreamUrl> url;
  } cases[] = {
      {"icecast://radio.example.org/live", StreamUrl{"source", "radio.example.org", 8000, "/live", false}},
      {"ICECAST://dj@127.0.0.1:8010/a/b.mp3", StreamUrl{"dj", "127.0.0.1", 8010, "/a/b.mp3", false}},
      {"icecasts://[::1]:8443/live", StreamUrl{"source", "::1", 8443, "/live", true}},
      {"icecast://source:secret@host/live", std::nullopt},  // a password on the command line
      {"icecast://host/", std::nullopt},
      {"icecast://host", std::nullopt},
      {"icecast://host/live/", std::nullopt},
      {"icecast://host/../admin", std::nullopt},
      {"icecast://host/li ve", std::nullopt},
      {"icecast://host/live?x=1", std::nullopt},
      {"icecast://host:0/live", std::nullopt},
      {"icecast://host:99999/live", std::nullopt},
      {"icecast://@host/live", std::nullopt},
      {"icecast:///live", std::nullopt},
      {"http://host/live", std::nullopt},
      {"icecast://[zz]/live", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStreamUrl(c.text), c.url) << c.text;
}

TEST(StreamUrl, TheListenAddressIsOnTheServerUnlessGivenAndNeverCarriesCredentials) {
  EXPECT_EQ(DefaultListenUrl(*ParseStreamUrl("icecast://dj@radio.example.org/live")),
            "http://radio.example.org:8000/live");
  EXPECT_EQ(DefaultListenUrl(*ParseStreamUrl("icecasts://[::1]:8443/live")), "https://[::1]:8443/live");
  EXPECT_EQ(StreamUrlText(*ParseStreamUrl("icecasts://[::1]/live")), "icecasts://source@[::1]:8000/live");
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"http://radio.example.org/live", true},
      {"https://radio.example.org:443/live.m3u?x=1", true},
      {"HTTP://[::1]:8000/", true},
      {"http://user:pw@radio.example.org/live", false},
      {"http://user@radio.example.org/live", false},
      {"ftp://radio.example.org/live", false},
      {"http:///live", false},
      {"http://radio.example.org/<b>x", false},
      {"http://radio.example.org/a b", false},
      {"http://radio.example.org/\r\nPRIVMSG", false},
      {"http://radio.example.org/caf\xC3\xA9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsListenUrl(c.text), c.ok) << c.text;
}

TEST(StreamOptions, AreReadWithStreamAndABadOneEndsTheProgramWithTheUsage) {
  const auto parsed = ParseProgramOptions({"wavecrest", "--stream", "icecasts://h/live", "--stream-bitrate", "192",
                                           "--stream-ca", "/ca.pem", "--stream-password-file", "/pw",
                                           "--listen-url", "https://radio.example.org/live"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->stream, "icecasts://h/live");
  EXPECT_EQ(parsed.options->streamBitrate, 192);
  EXPECT_EQ(parsed.options->streamCa, std::filesystem::path("/ca.pem"));
  EXPECT_EQ(parsed.options->streamPasswordFile, std::filesystem::path("/pw"));
  EXPECT_EQ(parsed.options->listenUrl, "https://radio.example.org/live");
  EXPECT_EQ(ParseProgramOptions({"wavecrest"}).options->streamBitrate, 128);
  // The encoder takes an accepted rate down to the MP3 rate at or below it.
  const std::pair<int, int> rates[] = {{32, 32}, {33, 32}, {127, 112}, {128, 128}, {200, 192}, {319, 256}, {320, 320}};
  for (const auto& [given, used] : rates) EXPECT_EQ(Mp3BitRate(given), used) << given;

  const std::vector<std::vector<std::string>> bad = {
      {"--stream", "icecast://source:pw@h/live"},
      {"--stream"},
      {"--stream", "icecast://h/live", "--stream-bitrate", "31"},
      {"--stream", "icecast://h/live", "--stream-bitrate", "321"},
      {"--stream", "icecast://h/live", "--stream-bitrate", "128k"},
      {"--stream", "icecast://h/live", "--listen-url", "http://u:p@h/live"},
      {"--stream-bitrate", "128"},
      {"--listen-url", "http://h/live"},
      {"--stream-password-file", "/pw"},
  };
  for (const auto& args : bad) {
    std::vector<std::string> line{"wavecrest"};
    line.insert(line.end(), args.begin(), args.end());
    const auto result = ParseProgramOptions(line);
    EXPECT_FALSE(result.options) << args[0];
    EXPECT_EQ(result.exitCode, 2) << args[0];
    EXPECT_NE(result.message.find("usage: wavecrest"), std::string::npos) << args[0];
    EXPECT_EQ(result.message.find(":pw@"), std::string::npos) << "a password is never repeated";
  }
}

}  // namespace
}  // namespace wavecrest
