#pragma once
// Web requests for the frame loop. Transfers run on a worker thread of their own; what they
// bring is handed over at the start of a frame, so a slow or dead server never holds up a
// frame, and game code sees a request finish only between frames, on the main thread.
//
// Everything a server can send is bounded: the body (a longer one is cut off and the request
// fails), the time to connect and the time of the whole transfer, the redirects (http and
// https only), the requests waiting at once (more are refused), and a picture's size, which
// is checked from its header before it is decoded on the worker.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/picture.hpp"

namespace engine {

class World;
struct CurlLibrary;

struct WebLimits {
    std::size_t maxBodyBytes = 4u << 20;
    long connectTimeoutMs = 5000;
    long transferTimeoutMs = 15000;
    long maxRedirects = 3;
    std::size_t maxWaiting = 64;  // requests queued or in transfer at once
    std::size_t maxParallel = 4;
};

// What the main thread sees of one request. Filled in once, at a frame's start.
class WebRequest {
public:
    bool isDone() const { return done_; }
    // Done, arrived whole with a 2xx status, and (for a picture) decoded.
    bool ok() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::string& text() const { return text_; }
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    const std::string& url() const { return url_; }

private:
    friend class WebRequests;
    std::string url_;
    bool done_ = false;
    std::string error_;
    long status_ = 0;
    std::string text_;
    std::shared_ptr<const Picture> picture_;
};

class WebRequests {
public:
    explicit WebRequests(World& world);
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;
    // Stops the worker; transfers under way are dropped.
    ~WebRequests();

    // Takes effect for requests made afterwards.
    void setLimits(const WebLimits& limits);
    // A CA bundle to trust instead of the system's (tests trust their own certificate this way;
    // checks stay on either way).
    void setCaFile(std::string path);
    // Without a decoder every picture request fails.
    void setDecoder(std::shared_ptr<const PictureDecoder> decoder);

    std::shared_ptr<const WebRequest> get(std::string url);
    // The body decoded as a picture of at most maxWidth x maxHeight pixels.
    std::shared_ptr<const WebRequest> getPicture(std::string url, int maxWidth, int maxHeight);

    // Hands finished requests over. The world calls it at the start of every frame; cheap,
    // whatever the worker is doing: it only takes what is already finished.
    void deliver();
    std::size_t waiting() const;

    struct Job;
    struct Result;

private:
    std::shared_ptr<const WebRequest> start(std::string url, bool picture, int maxWidth, int maxHeight);
    void ensureWorker();
    void work();

    mutable std::mutex mutex_;
    WebLimits limits_;
    std::string caFile_;
    std::shared_ptr<const PictureDecoder> decoder_;
    std::deque<std::unique_ptr<Job>> queued_;
    std::vector<std::unique_ptr<Result>> finished_;
    std::size_t inWorker_ = 0;  // queued or in transfer
    bool stop_ = false;
    std::string unavailable_;   // why no request can be made, once the worker found out
    const CurlLibrary* curl_ = nullptr;
    void* wake_ = nullptr;      // the worker's multi handle, for waking it
    std::thread worker_;
};

}  // namespace engine
