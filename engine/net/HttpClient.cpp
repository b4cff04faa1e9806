/*
 * Runs HTTP requests and file reads on one worker thread and brings their results back to the
 * thread that delivers completions. send() wraps a request in a Job and queues it; the worker
 * takes the queue, drives the transfers through one curl multi handle, and puts ended jobs on a
 * second queue that deliver_completions() empties. Both queues, the pending count and the
 * generation number are shared under m_mutex, while the curl handles of running transfers belong
 * to the worker. The generation rises when an Engine goes away, which is how results meant for it
 * are recognised and dropped.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

// [SECTION] Responses
// [SECTION] Jobs and the worker
// [SECTION] Client

// [SECTION] Responses ------------------------------------------------------------------------------

char const* to_string(HttpOutcome outcome)
{
    switch (outcome) {
    case HttpOutcome::Pending:
        return "pending";
    case HttpOutcome::Ok:
        return "ok";
    case HttpOutcome::HttpError:
        return "http error";
    case HttpOutcome::NetworkError:
        return "network error";
    case HttpOutcome::TimedOut:
        return "timed out";
    case HttpOutcome::Cancelled:
        return "cancelled";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // here when an outcome is added.
    return "?";
}

namespace {

bool iequals(std::string_view a, std::string_view b)
{
    // The size check comes first because std::equal reads as many characters from b as a has. The
    // casts matter: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Header values arrive with their line ending, so " text/html\r\n" becomes "text/html". Text of
// nothing but spaces gives an empty string.
std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string upper(std::string s)
{
    for (auto& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

} // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const
{
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (iequals(it->name, name))
            return it->value;
    }
    return std::nullopt;
}

// [SECTION] Jobs and the worker --------------------------------------------------------------------

struct HttpClient::Job {
    std::shared_ptr<HttpTask> task;
    HttpRequest request; // the worker's own copy
    HttpResponse response;
    // The client's generation when the request was sent; a mismatch at delivery drops the result.
    uint64_t generation = 0;
    CURL* easy = nullptr;
    curl_slist* header_list = nullptr;
    char error_buffer[CURL_ERROR_SIZE] = {};
    // Stall watch: the byte counts last seen and when they last moved.
    curl_off_t moved_down = -1, moved_up = -1;
    std::chrono::steady_clock::time_point moved_at;
    // Tells complete() that the abort came from the stall watch, since libcurl itself only reports
    // an aborted callback.
    bool stalled = false;

    // By now the easy handle has left the multi handle: complete() and drop_cancelled() remove it
    // before they let go of the job.
    ~Job()
    {
        if (header_list)
            curl_slist_free_all(header_list);
        if (easy)
            curl_easy_cleanup(easy);
    }
};

namespace {

// May run many times for one body, so it appends. Returning a count other than the one received
// would make libcurl abort the transfer.
size_t on_body(char* data, size_t size, size_t count, void* user)
{
    auto* response = static_cast<HttpResponse*>(user);
    response->body.append(data, size * count);
    return size * count;
}

// Gets one header line at a time, not null-terminated, hence the view with an explicit length.
size_t on_header(char* data, size_t size, size_t count, void* user)
{
    auto* response = static_cast<HttpResponse*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        response->headers.clear(); // a new response begins (a redirect, or 100 Continue)
        return size * count;
    }
    auto colon = line.find(':');
    if (colon != std::string_view::npos)
        response->headers.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
    return size * count;
}

std::string file_path_of(std::string_view url)
{
    std::string_view rest = url.substr(7); // after "file://"
    if (starts_with_nocase(rest, "localhost/"))
        rest.remove_prefix(9);
    return std::string(rest);
}

// Fills the response as if a server had answered, with status 200, so callers treat files and web
// replies alike. An empty file is a success with an empty body.
void read_file_job(HttpResponse& response, std::string const& url)
{
    std::string path = file_path_of(url);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        response.outcome = HttpOutcome::NetworkError;
        response.error = "Http: cannot read file " + path;
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        response.outcome = HttpOutcome::NetworkError;
        response.error = "Http: reading file " + path + " failed";
        return;
    }
    response.body = std::move(buffer).str();
    response.status = 200;
    response.outcome = HttpOutcome::Ok;
}

long to_ms(double seconds) { return seconds > 0 ? std::max(1L, long(seconds * 1000.0)) : 0L; }

} // namespace

struct HttpClient::Worker {
    HttpClient& client;
    CURLM* multi = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
    // Transfers now in the multi handle. Only the worker thread touches this list, so it needs no
    // lock.
    std::vector<std::shared_ptr<Job>> active;

    explicit Worker(HttpClient& c) : client(c)
    {
        multi = curl_multi_init();
        // Started in the constructor body, after the other members are initialised, because run()
        // uses them at once.
        thread = std::thread([this] { run(); });
    }

    // The order matters: the flag is set before the wakeup so that the loop sees it, and the multi
    // handle is freed only after the thread that uses it has ended.
    ~Worker()
    {
        stop.store(true);
        curl_multi_wakeup(multi);
        if (thread.joinable())
            thread.join();
        curl_multi_cleanup(multi);
    }

    // curl_multi_wakeup may be called from another thread while the worker sits in its poll.
    void wake() { curl_multi_wakeup(multi); }

    // libcurl calls this about once a second while a transfer waits, and on every chunk; returning
    // non-zero aborts the transfer.
    static int on_progress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up)
    {
        auto* job = static_cast<Job*>(user);
        auto now = std::chrono::steady_clock::now();
        // Any change in either byte count restarts the clock. With a stall_timeout of 5, a
        // transfer stuck at the same counts goes on until a report comes 5 s or more after the
        // last change, and that one aborts it.
        if (down != job->moved_down || up != job->moved_up) {
            job->moved_down = down;
            job->moved_up = up;
            job->moved_at = now;
            return 0;
        }
        if (std::chrono::duration<double>(now - job->moved_at).count() < job->request.stall_timeout)
            return 0;
        job->stalled = true;
        return 1;
    }

    // Hands the job over to the delivering thread; the worker must not change it afterwards.
    void finish(std::shared_ptr<Job> const& job)
    {
        std::lock_guard lock(client.m_mutex);
        client.m_completed.push_back(job);
    }

    // Reads a file URL to its end right here, so running transfers wait meanwhile and the job
    // never enters active. Other URLs get an easy handle that joins the multi handle.
    void start(std::shared_ptr<Job> const& job)
    {
        auto& request = job->request;
        if (starts_with_nocase(request.url, "file://")) {
            read_file_job(job->response, request.url);
            finish(job);
            return;
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            job->response.outcome = HttpOutcome::NetworkError;
            job->response.error = "Http: cannot create a transfer";
            finish(job);
            return;
        }
        job->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Keeps libcurl from using signals for time-outs, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error_buffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job->response);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job->response);
        if (long ms = to_ms(request.connect_timeout))
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
        if (long ms = to_ms(request.timeout))
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
        if (request.stall_timeout > 0) {
            // The watch starts now; libcurl calls the progress function only once NOPROGRESS is
            // switched off.
            job->moved_at = std::chrono::steady_clock::now();
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        }

        std::string method = upper(request.method.empty() ? std::string("GET") : request.method);
        if (method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        } else if (method == "HEAD") {
            // NOBODY rather than a custom method name: with only the name changed, libcurl would
            // wait for a body that a HEAD reply does not have.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        if (method != "GET" && method != "HEAD") {
            // The explicit size lets the body contain zero bytes. libcurl does not copy the data,
            // so the job's own request must stay unchanged during the transfer. POSTFIELDS alone
            // would send a POST; for a method such as PUT, the custom name set above replaces that
            // word.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        // The list is not copied by libcurl either; the job keeps it and frees it in its
        // destructor.
        for (auto const& h : request.headers)
            job->header_list = curl_slist_append(job->header_list, (h.name + ": " + h.value).c_str());
        job->header_list = curl_slist_append(job->header_list, "Expect:"); // no 100-continue pause
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->header_list);
        // Lets run() get from a finished easy handle back to its job.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());

        curl_multi_add_handle(multi, easy);
        active.push_back(job);
    }

    // Takes an ended transfer out of the multi handle, sorts its result into an outcome and queues
    // it. A reply of 400 or more is an HttpError with its body kept, so a 404 page can still be
    // read, while a 302 that was not followed counts as Ok.
    void complete(Job* raw, CURLcode code)
    {
        auto it = std::find_if(active.begin(), active.end(), [raw](auto const& j) { return j.get() == raw; });
        if (it == active.end())
            return;
        // This copy keeps the job alive once the list entry is erased.
        auto job = *it;
        active.erase(it);
        curl_multi_remove_handle(multi, job->easy);
        auto& response = job->response;
        if (code == CURLE_OK) {
            curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &response.status);
            if (response.status >= 400) {
                response.outcome = HttpOutcome::HttpError;
                response.error = "Http: status " + std::to_string(response.status) + " from " + job->request.url;
            } else {
                response.outcome = HttpOutcome::Ok;
            }
        } else if (job->stalled) {
            response.outcome = HttpOutcome::TimedOut;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", job->request.stall_timeout);
            response.error = "Http: nothing moved for " + std::string(seconds) + " s (" + job->request.url + ")";
        } else {
            response.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::NetworkError;
            // libcurl does not fill the buffer for every error; the general text for the code
            // stands in when it is empty.
            std::string detail = job->error_buffer[0] ? job->error_buffer : curl_easy_strerror(code);
            response.error = "Http: " + detail + " (" + job->request.url + ")";
        }
        finish(job);
    }

    // Ends transfers whose task was cancelled, or all of them when the worker is stopping. They
    // still go through the completed queue, because deliver_completions() lowers the pending count
    // there before it skips them.
    void drop_cancelled()
    {
        for (size_t i = 0; i < active.size();) {
            auto job = active[i];
            if (!job->task->cancelled() && !stop.load()) {
                ++i;
                continue;
            }
            curl_multi_remove_handle(multi, job->easy);
            // The index stays put after an erase, since the next job has moved into this place.
            active.erase(active.begin() + long(i));
            job->response.outcome = HttpOutcome::Cancelled;
            job->response.error = "Http: cancelled";
            finish(job);
        }
    }

    // One round takes new jobs, drops cancelled ones, moves the transfers along, collects those
    // that ended and then waits.
    void run()
    {
        while (true) {
            std::vector<std::shared_ptr<Job>> incoming;
            {
                std::lock_guard lock(client.m_mutex);
                // The swap keeps the lock short; starting a job can read a whole file and also
                // takes the mutex in finish().
                incoming.swap(client.m_incoming);
            }
            for (auto& job : incoming)
                start(job);
            drop_cancelled();
            // Checked after drop_cancelled(), so no easy handle is left in the multi handle when
            // the thread ends.
            if (stop.load())
                break;

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE)
                    continue;
                Job* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
                // The message is invalid once complete() removes the handle, so the result code is
                // passed by value and msg is not used again.
                complete(raw, msg->data.result);
            }
            // Network activity or wake() ends the wait early. The 50 ms limit bounds how long a
            // cancellation can go unnoticed here.
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        }
    }
};

// [SECTION] Client ---------------------------------------------------------------------------------

namespace {
// Lets a HookGuard destroyed during program exit find out that the client is already gone, without
// touching it.
std::atomic<bool> s_client_alive{false};

// Lives inside the phase hook; its end tells the client that the Engine holding the hook is gone.
struct HookGuard {
    std::function<void()> on_gone;
    ~HookGuard()
    {
        if (on_gone && s_client_alive.load())
            on_gone();
    }
};
} // namespace

HttpClient& HttpClient::instance()
{
    // Created on first use and destroyed at program exit.
    static HttpClient s_client;
    return s_client;
}

HttpClient::HttpClient()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s_client_alive.store(true);
}

HttpClient::~HttpClient()
{
    // Cleared first, so a hook that ends later does not call into a destroyed client.
    s_client_alive.store(false);
    shutdown();
}

void HttpClient::ensure_worker()
{
    if (!m_worker)
        m_worker = std::make_unique<Worker>(*this);
}

// Installs at most one hook per Engine. The hook's function shares ownership of the guard, so the
// guard ends when the last copy of that function is destroyed, and on_hook_gone() then allows a
// new hook.
void HttpClient::ensure_engine_hook()
{
    if (m_hook_installed || !Engine::exists())
        return;
    m_hook_installed = true;
    auto guard = std::make_shared<HookGuard>();
    guard->on_gone = [this] { on_hook_gone(); };
    Engine::instance().add_phase_hook(Phase::Input, [this, guard] { deliver_completions(); });
}

void HttpClient::on_hook_gone()
{
    // The Engine ended: what it sent can no longer be answered.
    m_hook_installed = false;
    // Jobs still queued or running keep the old generation number and are dropped at delivery;
    // those already completed are discarded here and leave the pending count at once.
    std::lock_guard lock(m_mutex);
    ++m_generation;
    m_pending -= std::min(m_pending, m_completed.size());
    m_completed.clear();
}

// Queues the job, then wakes the worker, which is created if needed. The worker takes the mutex to
// fetch new jobs, so it sees this one only after send() has finished setting it up.
std::shared_ptr<HttpTask> HttpClient::send(HttpRequest request, HttpTask::Completion completion)
{
    ensure_engine_hook();
    auto job = std::make_shared<Job>();
    // The job gets a copy because the original moves into the task; the worker then never reads
    // the task's request.
    job->request = request;
    std::lock_guard lock(m_mutex);
    auto task = std::make_shared<HttpTask>(m_next_token++, std::move(request));
    task->m_completion = std::move(completion);
    task->m_generation = m_generation;
    job->task = task;
    job->generation = m_generation;
    m_incoming.push_back(job);
    ++m_pending;
    ensure_worker();
    m_worker->wake();
    return task;
}

std::shared_ptr<HttpTask> HttpClient::get(std::string url, double timeout, HttpTask::Completion completion)
{
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    return send(std::move(request), std::move(completion));
}

std::shared_ptr<HttpTask> HttpClient::post(std::string url, std::string body, std::vector<HttpHeader> headers,
                                           double timeout, HttpTask::Completion completion)
{
    HttpRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.timeout = timeout;
    return send(std::move(request), std::move(completion));
}

// Empties the completed queue in one swap and runs the completions without the lock, so a
// completion may call send() or pending(), which take the same mutex. The pending count has
// already dropped by the whole batch at that point.
void HttpClient::deliver_completions()
{
    std::vector<std::shared_ptr<Job>> done;
    uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        done.swap(m_completed);
        generation = m_generation;
        // The min keeps the unsigned count from wrapping below zero.
        m_pending -= std::min(m_pending, done.size());
    }
    for (auto& job : done) {
        auto& task = *job->task;
        if (job->generation != generation || task.cancelled())
            continue;
        task.m_response = std::move(job->response);
        task.m_done = true;
        // Taken out of the task before the call, so a completion that captures its own task does
        // not keep it alive forever.
        auto completion = std::move(task.m_completion);
        task.m_completion = nullptr;
        if (completion)
            completion(task);
    }
}

size_t HttpClient::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

void HttpClient::shutdown()
{
    // Must happen before the lock is taken: the destructor joins the worker, which needs the mutex
    // to fetch and finish jobs, so holding it here would deadlock. The worker is null afterwards,
    // and the next send() makes a new one.
    m_worker.reset();
    std::lock_guard lock(m_mutex);
    m_incoming.clear();
    m_completed.clear();
    m_pending = 0;
}

} // namespace engine
