// HTTP requests against the test's own local server: the built-ins' event-62 maps, refused URLs,
// the ninth request waiting for a thread, failures that still complete, header lines and cookies.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/IO/Http_Builtins.h"
#include "Files/IO/Http_Request.h"
#include "Files/IO/Http_TestServer_test.h"
#include "Files/IO/Sandbox.h"
#include "Files/Networking/Network_SilentPort_test.h"

namespace {

using namespace builtin_calls;

int Id(const RValue& value) { return static_cast<int>(RealOf(value)); }

// Gives the new request's id, or -1 when the built-in refuses the URL.
int HttpGet(const std::string& url) { return Id(Call(F_HttpGet, {Text(url)})); }

// A map of string pairs for http_request's headers.
int HeaderMap(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // The entries hold pointers into the strings of pairs, so they are good only while pairs
    // lives, which covers the create call below. The loop has to bind by reference: with a copy of
    // each pair, c_str() would point into a string that ends with its pass. The caller destroys
    // the map.
    std::vector<DsMapPair> entries;
    for (const auto& [key, value] : pairs)
        entries.push_back({key.c_str(), 0.0, value.c_str()});
    return DsMap_CreateWithPairs(static_cast<int>(entries.size()), entries.data());
}

int BufferWithBytes(int count)
{
    // Starts with room for one byte, so the appends below also make the buffer grow. The caller
    // frees it.
    const int id = Buffer_Create(1, buffer_grow, 1);
    for (int i = 0; i < count; ++i)
        Buffer_AppendBytes(id, "b", 1);
    return id;
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    // Compares the start only, as the text after a prefix such as "HttpError:" can come from
    // libcurl and differ between its versions.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

TEST_F(HttpTest, GetGivesStatusZeroTheBodyAndAHeadersMapThatGoesWithTheRequest)
{
    const int id = HttpGet(Url("/text"));
    const HttpTestEvent event = RunUntilDone(id);
    EXPECT_EQ(event.subtype, ASYNC_HTTP_EVENT);
    EXPECT_EQ(event["status"], "0");
    EXPECT_EQ(event["http_status"], "200");
    EXPECT_EQ(event["result"], "hello");
    EXPECT_EQ(event["url"], Url("/text"));
    EXPECT_EQ(event.headers.at("X-Test"), "yes");
    EXPECT_EQ(event.headers.at("Content-Length"), "5");
    // The event kept a copy of the headers, but the map itself is gone once the request is done,
    // so its id finds nothing.
    EXPECT_EQ(DsMap_Get(event.headersMap), nullptr);
}

TEST_F(HttpTest, ABodyLargerThanTheFirstBlockArrivesWhole)
{
    // The body is larger than the 102400-byte receive buffer of the worker, so OnBody runs at
    // least three times and each call has to append behind the bytes already there.
    const int id = HttpGet(Url("/bytes?n=300000"));
    EXPECT_EQ(RunUntilDone(id)["result"], std::string(300000, 'x'));
}

TEST_F(HttpTest, OnlyHttpAndHttpsUrlsInLowerCaseMakeARequest)
{
    for (const char* url : {"HTTP://127.0.0.1/", "Https://127.0.0.1/", "ftp://127.0.0.1/", "file:///etc/passwd", ""}) {
        EXPECT_EQ(HttpGet(url), -1) << url;
        EXPECT_EQ(Id(Call(F_HttpPostString, {Text(url), Text("a")})), -1) << url;
        EXPECT_EQ(Id(Call(F_HttpRequest, {Text(url), Text("GET"), -1.0, Text("")})), -1) << url;
    }
    // No request was made: the next context takes the id after the last one ever made.
    const int before = Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70)->id;
    EXPECT_EQ(Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70)->id, before + 1);
    // Handles the two map events queued above, so that they do not wait in the queue for a later
    // test.
    Async_ProcessRequests(Record);
}

TEST_F(HttpTest, RequestsAndPostedMapsShareOneRunOfIds)
{
    const int first = HttpGet(Url("/text"));
    const int posted = Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70)->id;
    const int second = HttpGet(Url("/text"));
    // One counter serves both kinds: if the first request gets 7, the posted map gets 8 and the
    // second request 9.
    EXPECT_EQ(posted, first + 1);
    EXPECT_EQ(second, first + 2);
    RunUntilDone(first);
    RunUntilDone(second);
}

TEST_F(HttpTest, AnEmptyBodyGivesStatusMinusOneWithItsHttpStatus)
{
    // OnBody is not called for an empty body, so Run stores the status and headers after
    // easy_perform. The transfer itself succeeds, and status is still -1: a caller cannot tell an
    // empty answer from a failed one by status alone.
    const HttpTestEvent event = RunUntilDone(HttpGet(Url("/empty")));
    EXPECT_EQ(event["status"], "-1");
    EXPECT_EQ(event["http_status"], "200");
    EXPECT_EQ(event["result"], "");
}

TEST_F(HttpTest, PostStringSendsTheTextAsAForm)
{
    const HttpTestEvent event = RunUntilDone(Id(Call(F_HttpPostString, {Text(Url("/echo")), Text("a=1&b=2")})));
    EXPECT_EQ(event["status"], "0");
    // The server sends back the body it received, so the result shows what went out.
    EXPECT_EQ(event["result"], "a=1&b=2");
}

TEST_F(HttpTest, AnEmptyBufferReceivesTheResponseAtItsPosition)
{
    const int buffer = Buffer_Create(1, buffer_grow, 1);
    // The -1 stands for no header map. The buffer is the request's body and also the place for its
    // response; as it is empty, nothing is sent from it.
    const int id = Id(Call(F_HttpRequest, {Text(Url("/text")), Text("GET"), -1.0, static_cast<double>(buffer)}));
    // The request counts as a user of the buffer from the call until its completion, where the
    // count drops back to 0.
    EXPECT_EQ(Buffer_Get(buffer)->useCount, 1);
    const HttpTestEvent event = RunUntilDone(id);
    EXPECT_EQ(event["status"], "0");
    // With a buffer as the target, result is the number of bytes written as text, not the body:
    // "hello" gives "5", and the position moves from 0 to 5.
    EXPECT_EQ(event["result"], "5");
    EXPECT_EQ(event["sizeDownloaded"], "5");
    IBuffer* received = Buffer_Get(buffer);
    EXPECT_EQ(received->position, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(received->data), 5), "hello");
    EXPECT_EQ(received->useCount, 0);
    Buffer_Free(buffer);
}

TEST_F(HttpTest, AContentLengthKeyLimitsABufferBodyAndIsSentAsTheLengthSent)
{
    struct Case {
        const char* key;
        const char* value;
        int sent;
    };
    // The buffer holds 100 bytes. A key of 50 sends the first 50, the key is found in either case,
    // 500 is cut to the 100 that exist, and -4 becomes 0. The last case still goes out as a POST,
    // because SetMethod sends a body for that method even when it is empty.
    for (const Case& c : {Case{"Content-Length", "50", 50}, Case{"content-length", "30", 30},
             Case{"Content-Length", "500", 100}, Case{"Content-Length", "-4", 0}}) {
        const int buffer = BufferWithBytes(100);
        const int headers = HeaderMap({{c.key, c.value}});
        const int id = Id(Call(F_HttpRequest,
            {Text(Url("/echo")), Text("POST"), static_cast<double>(headers), static_cast<double>(buffer)}));
        const HttpTestEvent event = RunUntilDone(id);
        EXPECT_EQ(event.headers.at("X-Body-Length"), std::to_string(c.sent)) << c.key << " " << c.value;
        EXPECT_EQ(event["result"], std::string(static_cast<size_t>(c.sent), 'b')) << c.key << " " << c.value;
        // The map and the buffer are released only after the request is done, as the request uses
        // the buffer until then.
        DsMap_Destroy(headers);
        Buffer_Free(buffer);
    }
}

TEST_F(HttpTest, ANinthRequestWaitsInStateNineAndCompletesWhenAThreadEnds)
{
    std::vector<HTTP_REQ_CONTEXT_FULL*> requests;
    // The server holds each answer back for a second, which keeps every thread busy while the
    // count and the state are checked below. The one request beyond the limit finds no thread.
    for (int i = 0; i < HTTP_MAX_THREADS + 1; ++i)
        requests.push_back(LoadSave_HttpGet(Url("/slow?ms=1000").c_str(), Http_CompleteText, nullptr, nullptr));
    EXPECT_EQ(Http_RunningCount(), HTTP_MAX_THREADS);
    EXPECT_EQ(requests.back()->state, ASYNC_STATE_WAITING_GET);
    // The ids are copied out first, so that no context pointer is used once the requests begin to
    // complete.
    std::vector<int> ids;
    for (const HTTP_REQ_CONTEXT_FULL* request : requests)
        ids.push_back(request->id);
    for (int id : ids)
        EXPECT_EQ(RunUntilDone(id)["result"], "slow");
    EXPECT_EQ(Http_RunningCount(), 0);
}

// Linux lists one entry in this folder for each thread of the process. The count includes threads
// that have nothing to do with HTTP, so only differences between two counts mean something.
int ThreadCount() { return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {})); }

// Workers stay for later requests: requests in turn and a burst past the limit all complete, and the
// process never holds more worker threads than may run at once.
TEST_F(HttpTest, RequestsInTurnAndInABurstAllCompleteOnAtMostEightWorkers)
{
    // Workers left by earlier tests are already in this count. The check at the end is therefore
    // an upper bound, not an exact number.
    const int before = ThreadCount();
    int most = before;
    // More requests than the thread limit, one after the other: a worker started for each and then
    // kept would exceed the limit here.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(RunUntilDone(HttpGet(Url("/text")))["result"], "hello") << i;
        most = std::max(most, ThreadCount());
    }
    std::vector<int> ids;
    // Twice the limit at once, so at least half of the requests have to wait for a worker to come
    // free.
    for (int i = 0; i < 2 * HTTP_MAX_THREADS; ++i)
        ids.push_back(HttpGet(Url("/slow?ms=50")));
    for (int id : ids) {
        EXPECT_EQ(RunUntilDone(id)["result"], "slow");
        most = std::max(most, ThreadCount());
    }
    EXPECT_LE(most - before, HTTP_MAX_THREADS);
}

// The trickle is 2 bytes a second against the 16 asked for; the window of 5 s lets a loaded machine
// serve the fast request in time.
TEST_F(HttpTest, PeersThatTrickleTheirBytesFailInTimeAndStarveNoOtherRequest)
{
    // Run reads the limits while it sets up its handle, so they have to be in place before the
    // requests start. The old ones come back from the call and are restored at the end, since all
    // tests share them.
    const HttpTimeouts previous = Http_SetTimeouts({5, 60, 16, 5});
    std::vector<int> slow;
    for (int i = 0; i < HTTP_MAX_THREADS; ++i)
        slow.push_back(LoadSave_HttpGet(Url("/trickle").c_str(), Http_CompleteText, nullptr, nullptr)->id);
    // The trickling requests hold all the threads, so this one can start only after one of them
    // has been cut off. Its "hello" shows that the thread was handed on.
    const int fast = LoadSave_HttpGet(Url("/text").c_str(), Http_CompleteText, nullptr, nullptr)->id;
    EXPECT_EQ(RunUntilDone(fast)["result"], "hello");
    for (const int id : slow)
        EXPECT_EQ(RunUntilDone(id)["status"], "-1");
    EXPECT_EQ(Http_RunningCount(), 0);
    Http_SetTimeouts(previous);
}

// A peer that sends fast enough never to stall, but never ends (it would take 100 s, longer than
// the test waits for the request): the request fails at its overall time limit and frees its thread.
TEST_F(HttpTest, APeerThatNeverEndsFailsAtTheOverallTimeLimit)
{
    const HttpTimeouts previous = Http_SetTimeouts({5, 2, 16, 1});
    const int steady = LoadSave_HttpGet(Url("/steady").c_str(), Http_CompleteText, nullptr, nullptr)->id;
    EXPECT_EQ(RunUntilDone(steady)["status"], "-1");
    EXPECT_EQ(Http_RunningCount(), 0);
    Http_SetTimeouts(previous);
}

TEST_F(HttpTest, AClosedPortCompletesWithStatusMinusOneAndReportsOnlyForBuiltIns)
{
    ConsoleRecorder consoles;
    const SilentPort closed;
    const std::string url = "http://127.0.0.1:" + std::to_string(closed.Number()) + "/";
    // Built-ins used by earlier tests may have left this flag set, and the first half needs it
    // clear to see no console line.
    g_HttpBuiltinsUsed = false;
    const HttpTestEvent inner = RunUntilDone(LoadSave_HttpGet(url.c_str(), Http_CompleteText, nullptr, nullptr)->id);
    EXPECT_EQ(inner["status"], "-1");
    // No response ever came, so StoreHeaders did not run and http_status keeps the value it had
    // before the transfer. A 200 here does not mean that a server answered.
    EXPECT_EQ(inner["http_status"], "200");
    EXPECT_FALSE(HasLineStarting(consoles.Debug(), "HttpError:"));

    const HttpTestEvent scripted = RunUntilDone(HttpGet(url));
    EXPECT_EQ(scripted["status"], "-1");
    EXPECT_EQ(scripted["http_status"], "200");
    // The step name comes from Run; the text after it is libcurl's own and is not compared.
    EXPECT_TRUE(HasLineStarting(consoles.Debug(), "HttpError:curl_easy_perform: "));
}

TEST_F(HttpTest, ATransferCutShortCompletesWithStatusMinusOneAndNoHugeBlock)
{
    // Static, so that the lambda can write to it without a capture.
    static int capacity = 0;
    // Keeps the block's size, then completes as http_get does.
    const AsyncCompletion measure = [](HTTP_REQ_CONTEXT* context, void* user, int* map) {
        capacity = context->capacity;
        return Http_CompleteText(context, user, map);
    };
    const HTTP_REQ_CONTEXT_FULL* request = LoadSave_HttpGet(Url("/cut").c_str(), measure, nullptr, nullptr);
    const HttpTestEvent event = RunUntilDone(request->id);
    EXPECT_EQ(event["status"], "-1");
    // The bytes that arrived before the cut are still handed over, although status reports the
    // failure.
    EXPECT_EQ(event["result"], std::string(1000, 'c'));
    // StoreHeaders reserves by the announced length but stops at this limit; beyond it the block
    // grows only as bytes arrive.
    EXPECT_LE(capacity, HTTP_MAX_PREALLOCATION);
}

TEST_F(HttpTest, AFailedSessionOrThreadStillCompletesWithStatusMinusOne)
{
    // Each case replaces one step of the launch with one that fails and leaves the other null,
    // which keeps the usual step.
    struct Case {
        const char* name;
        HttpLaunch launch;
        const char* line;
    };
    const Case cases[] = {
        {"session",
            {[](std::string* error) {
                 *error = "refused";
                 return false;
             },
                nullptr},
            "Http session: refused\n"},
        {"thread",
            {nullptr,
                [](void (*)(HTTP_REQ_CONTEXT_FULL*), HTTP_REQ_CONTEXT_FULL*, std::string* error) {
                    *error = "no threads";
                    return false;
                }},
            "Create Http Thread: no threads\n"},
    };
    for (const Case& c : cases) {
        ConsoleRecorder consoles;
        const HttpLaunch previous = Http_SetLaunch(c.launch);
        const int id = HttpGet(Url("/text"));
        // The launch happens inside the call above, so the usual steps can return before the event
        // is awaited.
        Http_SetLaunch(previous);
        // The caller still gets a valid id: the failure is told by the event, not by the return
        // value.
        EXPECT_GE(id, 0) << c.name;
        const HttpTestEvent event = RunUntilDone(id);
        EXPECT_EQ(event["status"], "-1") << c.name;
        EXPECT_EQ(event["http_status"], "200") << c.name;
        EXPECT_NE(std::find(consoles.Debug().begin(), consoles.Debug().end(), c.line), consoles.Debug().end())
            << c.name;
    }
}

TEST_F(HttpTest, TheCookieStoreIsSharedUnlessTheRequestNamesItsOwnCookie)
{
    // Has to be complete before the next request is made, or its cookie might not be in the store
    // yet.
    RunUntilDone(HttpGet(Url("/cookie")));
    const int stored = Id(Call(F_HttpRequest, {Text(Url("/echo")), Text("POST"), -1.0, Text("x")}));
    EXPECT_EQ(RunUntilDone(stored).headers.at("X-Seen-Cookie"), "flavour=oat");
    const int headers = HeaderMap({{"cookie", "mine=1"}});
    const int own
        = Id(Call(F_HttpRequest, {Text(Url("/echo")), Text("POST"), static_cast<double>(headers), Text("x")}));
    // Exactly the request's own cookie: for a request with noCookies set, Run does not attach the
    // shared store, so "flavour=oat" is not added. The lower-case key counts as well.
    EXPECT_EQ(RunUntilDone(own).headers.at("X-Seen-Cookie"), "mine=1");
    DsMap_Destroy(headers);
}

TEST_F(HttpTest, AMethodThatIsNotOneWordMakesNoRequest)
{
    ConsoleRecorder consoles;
    // SetMethod gives a method other than GET, POST and HEAD to libcurl as it stands, so a space
    // or line break in it would change the request line. Each refusal prints one console line.
    for (const char* method : {"GET /x HTTP/1.1\r\nX: y", "", "PO ST"})
        EXPECT_EQ(Id(Call(F_HttpRequest, {Text(Url("/text")), Text(method), -1.0, Text("")})), -1);
    EXPECT_EQ(consoles.Debug().size(), 3u);
}

TEST(HttpHeadersFromMap, KeysAndValuesWithLineBreaksAreDroppedWithAConsoleLine)
{
    // This test runs without the fixture, so it sets up the lock of the data structures itself
    // before it makes a map.
    DS_InitLock();
    ConsoleRecorder consoles;
    const int map = HeaderMap({{"X-Good", "1"}, {"X-Bad", "a\r\nX-Injected: 1"}, {"X-Also\nBad", "2"}});
    int bodyLength = 10;
    bool hasCookie = false;
    // An entry with a line break in its key or its value is left out whole, not shortened to the
    // part before the break.
    EXPECT_EQ(Http_HeadersFromMap(map, &bodyLength, &hasCookie), std::vector<std::string>{"X-Good: 1"});
    EXPECT_EQ(consoles.Debug().size(), 2u);
    EXPECT_FALSE(hasCookie);
    // No Content-Length key was in the map, so the length passed in stays as it was.
    EXPECT_EQ(bodyLength, 10);
    DsMap_Destroy(map);
    // The id of a destroyed map gives no lines.
    EXPECT_TRUE(Http_HeadersFromMap(map, &bodyLength, &hasCookie).empty());
}

TEST(HttpResponseHeaders, EachLineWithAColonAndSpaceBecomesAnEntryTheFirstOfEqualKeysWinning)
{
    DS_InitLock();
    const int map = DsMap_CreateWithPairs(0, nullptr);
    const std::string raw = "HTTP/1.1 200 OK\r\nA: 1\r\nB:2\r\nA: 3\r\nC: x: y\n\r\n";
    Http_ParseResponseHeaders(raw.data(), raw.size(), map);
    const CDS_Map* headers = DsMap_Get(map);
    // A and C remain. The status line has no colon with a space, "B:2" lacks the space, and the
    // second A does not replace the first. C is split at its first ": " only, so its value keeps
    // the other.
    EXPECT_EQ(headers->Size(), 2);
    RValue key;
    RValue::SetString(&key, "C");
    EXPECT_STREQ(RValue::GetText(&headers->Find(&key)->value), "x: y");
    DsMap_Destroy(map);
}

// Gives each test a new folder under /tmp and points the sandbox's program and save folders into
// it, so that files written by one test are not seen by another.
class HttpFileTest : public HttpTest {
protected:
    void SetUp() override
    {
        HttpTest::SetUp();
        // An array rather than a pointer to a literal, because mkdtemp writes the final name into
        // it.
        char pattern[] = "/tmp/vornalt_http_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        Sandbox_State().programFolder = m_root + "/";
        Sandbox_State().saveFolder = m_root + "/save/";
    }

    void TearDown() override
    {
        Sandbox_State() = SandboxState{};
        std::filesystem::remove_all(m_root);
    }

    std::string m_root;
};

TEST_F(HttpFileTest, GetFileWritesTheBodyIntoTheSaveArea)
{
    const int id = Id(Call(F_HttpGetFile, {Text(Url("/text")), Text("downloads/hello.txt")}));
    const HttpTestEvent event = RunUntilDone(id);
    EXPECT_EQ(event["status"], "0");
    EXPECT_EQ(event["result"], m_root + "/save/downloads/hello.txt");
    // SetUp makes only the root folder, so the write also has to create save/ and downloads/.
    std::ifstream file(m_root + "/save/downloads/hello.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "hello");
}

TEST_F(HttpFileTest, GetFileOfAnEmptyBodyWritesNothing)
{
    const HttpTestEvent event = RunUntilDone(Id(Call(F_HttpGetFile, {Text(Url("/empty")), Text("none.txt")})));
    EXPECT_EQ(event["status"], "-1");
    // An empty body counts as a failure here too, and leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(m_root + "/save/none.txt"));
}

}  // namespace
