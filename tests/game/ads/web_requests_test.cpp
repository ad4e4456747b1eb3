// The web requests against loopback servers: what arrives, and every way a server can fail.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/net/web_requests.hpp"
#include "platform/sdl/picture_decoder.hpp"
#include "tests/game/ads/loopback.hpp"
#include "tests/game/ads/pictures.hpp"

namespace {

// Sends real requests to one plain and one TLS server, both with the same routes, and checks the
// finished request objects. A request is started with get() or getPicture() and changes only while
// the world is stepped, so wait() steps until it is done. The servers live for the whole suite;
// each test has its own world, with certificate file, decoder and limits set anew, so a test may
// change them freely.
struct WebRequestsTest : ::testing::Test {
    static inline loopback::Certificate* cert = nullptr;
    static inline loopback::Server* http = nullptr;
    static inline loopback::Server* https = nullptr;

    static void SetUpTestSuite() {
        cert = new loopback::Certificate();
        http = new loopback::Server();
        https = new loopback::Server(cert);
        for (loopback::Server* s : {http, https}) {
            s->serve("/apps.json", R"({"products": []})");
            s->serve("/small.png", test_pictures::Png(64, 32), "image/png");
            // One flat colour makes a small file, but decoded it would take 4096 x 4096 x 4 bytes,
            // or 64 MiB. The body bound alone would not stop it.
            s->serve("/huge.png", test_pictures::Png(4096, 4096), "image/png");
            // Sent with status 200, so the transfer is fine and only the decoder can reject it.
            s->serve("/not-a-picture.png", "<html>no</html>", "text/html");
            s->hang("/never");
            s->flood("/flood", 100u << 20);
            s->start();
        }
    }
    static void TearDownTestSuite() {
        delete http;
        delete https;
        delete cert;
    }

    engine::World world;
    // Refers to a service inside the world, so it must be declared after it.
    engine::WebRequests& web = world.service<engine::WebRequests>();

    void SetUp() override {
        web.setCaFile(cert->cert.string());
        web.setDecoder(std::make_shared<platform::SdlPictureDecoder>());
        engine::WebLimits limits;
        limits.connectTimeoutMs = 1000;
        // Shorter than the 5 s for which /never holds a request, so the client gives up first.
        limits.transferTimeoutMs = 1500;
        web.setLimits(limits);
    }

    // Hands the request back even when it never finished; the failed expectation is recorded and
    // the test goes on.
    std::shared_ptr<const engine::WebRequest> wait(std::shared_ptr<const engine::WebRequest> r) {
        EXPECT_TRUE(loopback::stepUntil(world, [&r] { return r->isDone(); })) << r->url();
        return r;
    }
};

TEST_F(WebRequestsTest, TextArrivesOverHttpAndTrustedHttps) {
    for (loopback::Server* s : {http, https}) {
        auto r = web.get(s->url("/apps.json"));
        // This holds even if the worker already has the answer, because results are handed over
        // only in a step.
        EXPECT_FALSE(r->isDone()) << "an answer is seen only at a frame's start";
        wait(r);
        EXPECT_TRUE(r->ok()) << r->error();
        EXPECT_EQ(r->status(), 200);
        EXPECT_EQ(r->text(), R"({"products": []})");
    }
}

TEST_F(WebRequestsTest, AServerThatFailsEndsTheRequestWithAnError) {
    struct Case {
        const char* what;
        std::string url;
        bool trustOwnCertificate;
    };
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(loopback::closedPort()) + "/apps.json", true},
        {"404", http->url("/missing.json"), true},
        {"never answers", https->url("/never"), true},
        {"certificate nobody vouches for", https->url("/apps.json"), false},
        {"scheme other than http(s)", "file:///etc/passwd", true},
    };
    for (const Case& c : cases) {
        // An empty file vouches for no certificate, so the server that other cases reach must now
        // be refused. The file is set again for each case, so one case's choice does not carry
        // over.
        web.setCaFile(c.trustOwnCertificate ? cert->cert.string() : "/dev/null");
        auto r = wait(web.get(c.url));
        EXPECT_FALSE(r->ok()) << c.what;
        EXPECT_FALSE(r->error().empty()) << c.what;
        // The 404 case matters here: its answer did arrive, and still no text may be offered.
        EXPECT_TRUE(r->text().empty()) << c.what;
    }
}

TEST_F(WebRequestsTest, AHundredMegabyteBodyIsCutAtTheBound) {
    auto r = wait(web.get(http->url("/flood")));
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("body over"), std::string::npos) << r->error();
    EXPECT_TRUE(r->text().empty());
    // Counts what the server handed out, which can be more than the client kept. Staying below 100
    // MiB shows that the connection was cut and the rest not merely thrown away.
    EXPECT_LT(http->sent(), std::size_t{100} << 20) << "the transfer stopped early";
}

TEST_F(WebRequestsTest, PicturesAreDecodedOnlyWithinTheirBound) {
    auto small = wait(web.getPicture(https->url("/small.png"), 1023, 1023));
    ASSERT_TRUE(small->ok()) << small->error();
    EXPECT_EQ(small->picture()->width, 64);
    EXPECT_EQ(small->picture()->height, 32);
    // Four bytes a pixel with no padding between rows: 64 x 32 x 4 = 8192.
    EXPECT_EQ(small->picture()->rgba.size(), 64u * 32u * 4u);

    for (const char* path : {"/huge.png", "/not-a-picture.png"}) {
        auto r = wait(web.getPicture(https->url(path), 1023, 1023));
        EXPECT_FALSE(r->ok()) << path;
        EXPECT_EQ(r->picture(), nullptr) << path;
    }
}

TEST_F(WebRequestsTest, RequestsBeyondTheWaitingBoundAreRefusedNotQueued) {
    engine::WebLimits limits;
    limits.maxWaiting = 3;
    limits.transferTimeoutMs = 1000;
    web.setLimits(limits);
    std::vector<std::shared_ptr<const engine::WebRequest>> held;
    // These three take every place, and none is answered while the next request is made.
    for (int i = 0; i < 3; ++i) held.push_back(web.get(http->url("/never")));
    // This address would be answered at once, so its failure comes from the full queue. The
    // refusal is reported like any other result, through the request itself.
    auto refused = wait(web.get(http->url("/apps.json")));
    EXPECT_FALSE(refused->ok());
    EXPECT_EQ(refused->error(), "too many requests waiting");
    for (auto& r : held) wait(r);
    // Requests that timed out must give their places back, or the queue would stay full for good.
    EXPECT_EQ(web.waiting(), 0u);
}

TEST(WebRequestsShutdown, AWorldEndsWithoutWaitingForATransferUnderWay) {
    loopback::Server server;
    server.hang("/never");
    server.start();
    {
        // The world ends with this block while the server still holds the request, so its
        // destructor meets a transfer that is really under way.
        engine::World world;
        auto r = world.service<engine::WebRequests>().get(server.url("/never"));
        world.step();
        EXPECT_FALSE(r->isDone());
    }
    // Wakes the held handler, so joining the server's thread need not wait out the 5 s.
    server.stop();
}

}  // namespace
