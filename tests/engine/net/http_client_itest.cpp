/*
 * Runs the HTTP client against a fake web server while the test itself steps engine frames. The
 * routes set up before each test stand for one kind of answer each: quick, failing, silent, stuck
 * halfway or slow. Requests go out through the client, and their tasks turn done only while frames
 * are pumped, so a test must pump before it reads a response. Handlers that block on the server's
 * hold have to be released before the fixture goes away.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeWebServer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

class HttpClientTest : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        server.route("/hello", [](httplib::Request const&, httplib::Response& res) {
            res.set_header("X-Thing", "42");
            res.set_content("hello there", "text/plain");
        });
        server.route("/echo", [](httplib::Request const& req, httplib::Response& res) {
            // Method, content type and body are joined with bars, so one string comparison checks
            // all three.
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.route("/fail", [](httplib::Request const&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server.route("/hang", [this](httplib::Request const&, httplib::Response& res) {
            server.wait_until_released();
            res.set_content("late", "text/plain");
        });
        // Headers and half the body, then nothing until released.
        server.route("/half", [this](httplib::Request const&, httplib::Response& res) {
            // The response promises 8 bytes. The first call, at offset 0, writes 4; the next comes
            // with offset 4, blocks until released, and then returns false to abandon the
            // response.
            res.set_content_provider(8, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) {
                    server.wait_until_released();
                    return false;
                }
                sink.write("half", 4);
                return true;
            });
        });
        // A byte every 100 ms for 3 s: slow, but always moving (a type the server sends as it
        // comes, not compressed in one piece at the end).
        server.route("/trickle", [](httplib::Request const&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes already written, so 30 one-byte writes with 100 ms
                // before each make the 3 s.
                if (offset >= 30) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                sink.write("x", 1);
                return true;
            });
        });
    }
    void TearDown() override
    {
        // Handlers still blocked in /hang or /half must be let go first, while the server they
        // wait on still exists.
        server.release_holds();
        EngineFixture::TearDown();
    }

    // Sends the request and steps one frame at a time until the task is done. The check inside is
    // an EXPECT because gtest's ASSERT macros only work in functions returning void.
    std::shared_ptr<HttpTask> run(HttpRequest request)
    {
        auto task = HttpClient::instance().send(std::move(request));
        EXPECT_TRUE(cbn_test::pump_until([this] { frames(1); }, [&] { return task->done(); }, 30));
        return task;
    }

    // gtest builds a new fixture for each test, so a server set to refuse connections does not
    // affect the next test.
    cbn_test::FakeWebServer server;
};

TEST_F(HttpClientTest, GetReadsBodyStatusAndResponseHeaders)
{
    auto task = run({.url = server.base_url() + "/hello"});
    auto const& r = task->response();
    EXPECT_EQ(r.outcome, HttpOutcome::Ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello there");
    // The route sets X-Thing; asking for x-thing shows that the lookup ignores case.
    EXPECT_EQ(r.header("x-thing").value_or(""), "42");
}

TEST_F(HttpClientTest, PostSendsTheRawBodyAndHeaders)
{
    // The three escaped bytes are one UTF-8 character, so any re-encoding on the way would change
    // the echoed body.
    std::string body = "{\"a\":\"\xE4\xB8\xAD\"}";
    auto task = run({.url = server.base_url() + "/echo",
                     .method = "POST",
                     .headers = {{"Content-Type", "application/json;charset=utf-8"}},
                     .body = body});
    EXPECT_EQ(task->response().body, "POST|application/json;charset=utf-8|" + body);
}

TEST_F(HttpClientTest, FailuresAreToldApart)
{
    auto status = run({.url = server.base_url() + "/fail"});
    // A 500 is still an answer: status and body stay readable, and it does not count as a network
    // error.
    EXPECT_EQ(status->response().outcome, HttpOutcome::HttpError);
    EXPECT_EQ(status->response().status, 500);
    EXPECT_EQ(status->response().body, "boom");
    EXPECT_FALSE(status->response().is_network_error());

    auto timed_out = run({.url = server.base_url() + "/hang", .timeout = 0.3});
    EXPECT_EQ(timed_out->response().outcome, HttpOutcome::TimedOut);
    EXPECT_TRUE(timed_out->response().is_network_error());

    // This comes last because it affects the requests that follow. With no response received, the
    // status stays 0.
    server.set_refusing(true);
    auto refused = run({.url = server.base_url() + "/hello"});
    EXPECT_EQ(refused->response().outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(refused->response().status, 0);
    EXPECT_FALSE(refused->response().error.empty());
}

TEST_F(HttpClientTest, ATransferThatStopsMovingEndsAsTimedOutOneThatMovesSlowlyFinishes)
{
    // The two paths stall at different points: /hang before any header, /half after 4 of its 8
    // bytes.
    for (char const* path : {"/hang", "/half"}) {
        auto stalled = run({.url = server.base_url() + path, .stall_timeout = 0.3});
        EXPECT_EQ(stalled->response().outcome, HttpOutcome::TimedOut) << path;
        EXPECT_TRUE(stalled->response().is_network_error()) << path;
        EXPECT_NE(stalled->response().error.find("nothing moved for 0.3 s"), std::string::npos)
            << stalled->response().error;
    }
    // Twice as long in all as the stall limit, but never more than a fifteenth of it without a byte.
    auto slow = run({.url = server.base_url() + "/trickle", .stall_timeout = 1.5});
    EXPECT_EQ(slow->response().outcome, HttpOutcome::Ok) << slow->response().error;
    EXPECT_EQ(slow->response().body, std::string(30, 'x'));
}

TEST_F(HttpClientTest, FileUrlsReadLocalFiles)
{
    auto path = data_dir / "sub dir" / "x.bin";
    // The explicit length 3 keeps the zero byte; a view made from the bare literal would end after
    // the a.
    ASSERT_TRUE(write_file_atomic(path, std::string_view("a\0b", 3)).is_ok());
    auto task = run({.url = "file://" + path.string()});
    EXPECT_EQ(task->response().outcome, HttpOutcome::Ok);
    EXPECT_EQ(task->response().body, std::string("a\0b", 3));

    auto missing = run({.url = "file://" + (data_dir / "nope").string()});
    EXPECT_EQ(missing->response().outcome, HttpOutcome::NetworkError);
}

// Fetches from a coroutine step. The url is taken by value so the coroutine keeps its own copy
// after the caller's temporary is gone, and got stays empty until the awaited task is done.
class Waiter : public Component {
public:
    std::string got;
    Step fetch(std::string url)
    {
        auto task = HttpClient::instance().get(url);
        co_await until_done(task);
        got = task->response().body;
    }
};

TEST_F(HttpClientTest, CompletionsRunOnTheMainThreadAndStepsCanAwait)
{
    auto main_id = std::this_thread::get_id();
    std::thread::id seen;
    uint64_t frame_seen = 0;
    auto task = HttpClient::instance().get(server.base_url() + "/hello", 0, [&](HttpTask& t) {
        seen = std::this_thread::get_id();
        frame_seen = Time::frame_count();
        EXPECT_TRUE(t.done());
    });
    // No frame has run since the request was sent, so it cannot be done yet, however fast the
    // server answers.
    EXPECT_FALSE(task->done());
    ASSERT_TRUE(cbn_test::pump_until([this] { frames(1); }, [&] { return task->done(); }));
    EXPECT_EQ(seen, main_id);
    // The counter has not moved since the callback ran, so the task turned done in that same
    // frame.
    EXPECT_EQ(frame_seen, Time::frame_count());

    auto* waiter = GameObject::create("w")->add_component<Waiter>();
    waiter->start_step(waiter->fetch(server.base_url() + "/hello"));
    ASSERT_TRUE(cbn_test::pump_until([this] { frames(1); }, [&] { return !waiter->got.empty(); }));
    EXPECT_EQ(waiter->got, "hello there");
}

TEST_F(HttpClientTest, CancelledAndStaleRequestsNeverComplete)
{
    int calls = 0;
    auto cancelled = HttpClient::instance().get(server.base_url() + "/hang", 0, [&](HttpTask&) { ++calls; });
    frames(2);
    cancelled->cancel();
    // Lets the held handler send its late answer after the cancel, which must still not reach the
    // callback.
    server.release_holds();

    // A request whose Engine ended is not answered into the next one.
    auto stale = HttpClient::instance().get(server.base_url() + "/hello", 0, [&](HttpTask&) { ++calls; });
    // The old engine is destroyed before the new one is built; assigning directly would construct
    // the second while the first was alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    auto fresh = HttpClient::instance().get(server.base_url() + "/hello");
    ASSERT_TRUE(cbn_test::pump_until([this] { frames(1); }, [&] { return fresh->done(); }));
    // Waiting for nothing to be pending matters: otherwise calls could be 0 merely because a late
    // answer had not arrived yet.
    EXPECT_TRUE(cbn_test::pump_until([this] { frames(1); }, [&] { return HttpClient::instance().pending() == 0; }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(stale->done());
    EXPECT_FALSE(cancelled->done());
}

} // namespace
