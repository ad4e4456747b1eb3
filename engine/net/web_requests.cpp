/*
 * Runs HTTP transfers through curl on one worker thread and gives the answers back on the main
 * thread. start() queues a Job under the mutex, work() turns it into a curl transfer, outcome()
 * turns the ended transfer into a Result, and deliver() moves that into the WebRequest the caller
 * holds. The mutex guards the queue, the finished list, the settings and the wake handle. The
 * WebRequest itself needs no lock, because the worker only passes its pointer along and deliver()
 * fills it in.
 */
#include "engine/net/web_requests.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/world.hpp"
#include "engine/net/curl_library.hpp"

namespace engine {

// One request as the worker sees it, with the limits, CA file and decoder as they stood when it
// was made. The worker reads only maxParallel from the current limits.
struct WebRequests::Job {
    std::shared_ptr<WebRequest> target;
    std::string url;
    bool picture = false;
    int maxWidth = 0, maxHeight = 0;
    WebLimits limits;
    std::string caFile;
    std::shared_ptr<const PictureDecoder> decoder;
    std::string body;
    bool cut = false;
};

struct WebRequests::Result {
    std::shared_ptr<WebRequest> target;
    std::string error;
    long status = 0;
    std::string text;
    std::shared_ptr<const Picture> picture;
};

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<WebRequests::Job*>(user);
    const std::size_t n = size * count;
    // A body of exactly maxBodyBytes still fits. The first chunk that would pass it is dropped
    // whole and marks the job, so outcome() can tell this from other write errors.
    if (job->body.size() + n > job->limits.maxBodyBytes) {
        job->cut = true;
        return 0;  // curl ends the transfer with a write error
    }
    job->body.append(data, n);
    return n;
}

// Sets up one transfer; null when curl gives no handle. The handle keeps a bare pointer to the
// job, so the job must stay at its address until the handle is cleaned up.
CURL* makeEasy(const CurlLibrary& curl, WebRequests::Job& job) {
    CURL* easy = curl.easy_init();
    if (!easy) return nullptr;
    const auto set = curl.easy_setopt;
    set(easy, CURLOPT_URL, job.url.c_str());
    set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(easy, CURLOPT_FOLLOWLOCATION, 1L);
    set(easy, CURLOPT_MAXREDIRS, job.limits.maxRedirects);
    set(easy, CURLOPT_NOSIGNAL, 1L);
    set(easy, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    set(easy, CURLOPT_TIMEOUT_MS, job.limits.transferTimeoutMs);
    set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBodyBytes));
    set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.caFile.empty()) set(easy, CURLOPT_CAINFO, job.caFile.c_str());
    set(easy, CURLOPT_USERAGENT, "hexdrop");
    set(easy, CURLOPT_WRITEFUNCTION, collect);
    set(easy, CURLOPT_WRITEDATA, &job);
    set(easy, CURLOPT_PRIVATE, &job);
    return easy;
}

std::unique_ptr<WebRequests::Result> failed(std::shared_ptr<WebRequest> target, std::string error) {
    auto r = std::make_unique<WebRequests::Result>();
    r->target = std::move(target);
    r->error = std::move(error);
    return r;
}

// Runs on the worker without the mutex, so decoding a large picture does not hold up start() or
// deliver(). A null easy means the transfer never began and leaves the status 0. It moves the
// target out of the job, so call it once per job.
std::unique_ptr<WebRequests::Result> outcome(const CurlLibrary& curl, WebRequests::Job& job, CURL* easy, CURLcode code) {
    auto r = std::make_unique<WebRequests::Result>();
    r->target = std::move(job.target);
    if (easy) curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r->status);
    // Tested before the general error, which would report only curl's write error and hide the
    // cause.
    if (job.cut || code == CURLE_FILESIZE_EXCEEDED) {
        r->error = "body over " + std::to_string(job.limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r->error = curl.easy_strerror(code);
    } else if (r->status < 200 || r->status > 299) {
        r->error = "HTTP status " + std::to_string(r->status);
    } else if (job.picture) {
        if (!job.decoder) {
            r->error = "no picture decoder";
        } else if (auto p = decodeBounded(*job.decoder, job.body, job.maxWidth, job.maxHeight)) {
            r->picture = std::make_shared<const Picture>(std::move(*p));
        } else {
            r->error = "not a picture of at most " + std::to_string(job.maxWidth) + " x " +
                       std::to_string(job.maxHeight) + " pixels";
        }
    } else {
        r->text = std::move(job.body);
    }
    return r;
}

}  // namespace

WebRequests::WebRequests(World& world) {
    world.onPhase(Phase::Input, [this] { deliver(); });
}

WebRequests::~WebRequests() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // wake_ is null while the worker is still opening curl; the loop then sees stop_ on its
        // first pass.
        if (wake_) curl_->multi_wakeup(static_cast<CURLM*>(wake_));
    }
    if (worker_.joinable()) worker_.join();
}

void WebRequests::setLimits(const WebLimits& limits) {
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

void WebRequests::setCaFile(std::string path) {
    std::lock_guard lock(mutex_);
    caFile_ = std::move(path);
}

void WebRequests::setDecoder(std::shared_ptr<const PictureDecoder> decoder) {
    std::lock_guard lock(mutex_);
    decoder_ = std::move(decoder);
}

std::shared_ptr<const WebRequest> WebRequests::get(std::string url) { return start(std::move(url), false, 0, 0); }

std::shared_ptr<const WebRequest> WebRequests::getPicture(std::string url, int maxWidth, int maxHeight) {
    return start(std::move(url), true, maxWidth, maxHeight);
}

std::shared_ptr<const WebRequest> WebRequests::start(std::string url, bool picture, int maxWidth, int maxHeight) {
    auto request = std::make_shared<WebRequest>();
    request->url_ = url;
    std::lock_guard lock(mutex_);
    // Refused at once, but seen finished only at the next frame like every other answer.
    if (!unavailable_.empty()) {
        finished_.push_back(failed(request, unavailable_));
        return request;
    }
    // Queued and running requests count together: with the default of 64, the 65th is refused
    // until one ends.
    if (inWorker_ >= limits_.maxWaiting) {
        finished_.push_back(failed(request, "too many requests waiting"));
        return request;
    }
    auto job = std::make_unique<Job>();
    job->target = request;
    job->url = std::move(url);
    job->picture = picture;
    job->maxWidth = maxWidth;
    job->maxHeight = maxHeight;
    job->limits = limits_;
    job->caFile = caFile_;
    job->decoder = decoder_;
    queued_.push_back(std::move(job));
    ++inWorker_;
    ensureWorker();
    // With wake_ still null no wake is needed, as the worker reads the queue before its first
    // sleep.
    if (wake_) curl_->multi_wakeup(static_cast<CURLM*>(wake_));
    return request;
}

// Called with the mutex held.
void WebRequests::ensureWorker() {
    // At the first request, not at start-up; the network library is opened on the worker, so
    // that no frame waits for it.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
}

void WebRequests::work() {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::open(error);
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    {
        // Failing the queue and setting unavailable_ under one lock leaves no moment in which a
        // job could be queued with nobody to take it.
        std::lock_guard lock(mutex_);
        if (!multi) {
            // Every request fails from now on, with the reason.
            unavailable_ = curl ? "cannot start transfers" : error;
            for (auto& job : queued_) finished_.push_back(failed(std::move(job->target), unavailable_));
            inWorker_ -= queued_.size();
            queued_.clear();
            // The thread ends here but stays joinable, so ensureWorker() starts no second one, and
            // start() answers later requests from unavailable_.
            return;
        }
        curl_ = curl;
        wake_ = multi;
    }
    std::unordered_map<CURL*, std::unique_ptr<Job>> active;
    auto finish = [this](std::unique_ptr<Result> r) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(r));
        --inWorker_;
    };
    for (;;) {
        std::vector<std::unique_ptr<Job>> starting;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            // With 4 allowed and 3 active, one job starts; the lower bound of 1 keeps a limit of 0
            // from stalling the queue.
            while (!queued_.empty() && active.size() + starting.size() < std::max<std::size_t>(1, limits_.maxParallel)) {
                starting.push_back(std::move(queued_.front()));
                queued_.pop_front();
            }
        }
        for (auto& job : starting) {
            CURL* easy = makeEasy(*curl, *job);
            if (!easy || curl->multi_add_handle(multi, easy) != CURLM_OK) {
                if (easy) curl->easy_cleanup(easy);
                finish(outcome(*curl, *job, nullptr, CURLE_FAILED_INIT));
                continue;
            }
            // Moving the unique_ptr leaves the Job where it is, so the pointer curl holds stays
            // good.
            active.emplace(easy, std::move(job));
        }
        int running = 0;
        curl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Copied out now, because the message does not outlive the removal of its handle.
            const CURLcode code = msg->data.result;
            auto it = active.find(easy);
            // The order matters: outcome() still queries the handle, and the job is erased only
            // after the cleanup, as the handle points to it.
            auto r = outcome(*curl, *it->second, easy, code);
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
            active.erase(it);
            finish(std::move(r));
        }
        // Sleeps until a socket is ready, a request is added or the service stops; never
        // longer than the poll time, so time-outs are noticed.
        curl->multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Requests dropped here get no result, so they never become done.
    for (auto& [easy, job] : active) {
        curl->multi_remove_handle(multi, easy);
        curl->easy_cleanup(easy);
    }
    // Clearing wake_ under the mutex before the multi handle goes keeps start() and the destructor
    // from waking a handle that no longer exists.
    std::lock_guard lock(mutex_);
    wake_ = nullptr;
    curl->multi_cleanup(multi);
}

void WebRequests::deliver() {
    std::vector<std::unique_ptr<Result>> ready;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // The swap keeps the lock short; the requests are filled in after it is released.
        ready.swap(finished_);
    }
    for (auto& r : ready) {
        WebRequest& q = *r->target;
        q.done_ = true;
        q.error_ = std::move(r->error);
        q.status_ = r->status;
        q.text_ = std::move(r->text);
        q.picture_ = std::move(r->picture);
    }
}

std::size_t WebRequests::waiting() const {
    std::lock_guard lock(mutex_);
    return inWorker_;
}

}  // namespace engine
