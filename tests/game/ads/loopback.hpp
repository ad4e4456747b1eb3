#pragma once
// Loopback servers for the web tests: plain HTTP and HTTPS on 127.0.0.1, on ports the system
// picks. The HTTPS one has a certificate made for this run, which the test trusts by handing
// its file to the client; checks stay on. Handlers that hold a request ("never answers") wait
// at most a few seconds and give up at once when the server stops, so every server ends.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/world.hpp"

namespace loopback {

// A self-signed certificate for 127.0.0.1 and its key, as PEM files in a temporary folder.
struct Certificate {
    std::filesystem::path dir, cert, key;

    Certificate() {
        char tmpl[] = "/tmp/hexdrop-cert-XXXXXX";
        dir = mkdtemp(tmpl);
        cert = dir / "cert.pem";
        key = dir / "key.pem";
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x = X509_new();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, pkey);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        for (const char* ext : {"IP:127.0.0.1"}) {
            X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, ext);
            X509_add_ext(x, e, -1);
            X509_EXTENSION_free(e);
        }
        X509_sign(x, pkey, EVP_sha256());
        FILE* f = std::fopen(cert.c_str(), "w");
        PEM_write_X509(f, x);
        std::fclose(f);
        f = std::fopen(key.c_str(), "w");
        PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        X509_free(x);
        EVP_PKEY_free(pkey);
    }
    ~Certificate() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// One server on its own thread, bound when made; routes are set before start().
class Server {
public:
    explicit Server(const Certificate* tls = nullptr) {
        if (tls) {
            server_ = std::make_unique<httplib::SSLServer>(tls->cert.c_str(), tls->key.c_str());
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        server_->set_keep_alive_max_count(1);
        server_->set_tcp_nodelay(true);
        server_->set_read_timeout(std::chrono::seconds(2));
        server_->set_write_timeout(std::chrono::seconds(2));
        // Bound at once, so that addresses can be written into the documents it serves.
        port_ = server_->bind_to_any_port("127.0.0.1");
    }
    ~Server() { stop(); }

    httplib::Server& routes() { return *server_; }

    // Counts the requests of each path.
    void serve(const std::string& path, std::string body, std::string type = "application/json") {
        server_->Get(path, [this, path, body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
            count(path);
            res.set_content(body, type.c_str());
        });
    }
    // Holds the request without answering until the server stops (at most 5 s).
    void hang(const std::string& path) {
        server_->Get(path, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            stopping_cv_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
            res.status = 503;
        });
    }
    // Streams `bytes` bytes for as long as the client reads.
    void flood(const std::string& path, std::size_t bytes) {
        server_->Get(path, [this, bytes](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                bytes, "application/json", [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    static const std::string chunk(64 * 1024, ' ');
                    if (stopping()) return false;
                    sent_ += std::min(length, chunk.size());
                    return sink.write(chunk.data(), std::min(length, chunk.size())) && offset < (1u << 30);
                });
        });
    }

    void start() {
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopping_cv_.notify_all();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& path) const {
        return std::string(tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::size_t sent() const { return sent_; }

    void count(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++hits_[path];
    }

private:
    bool tls() const { return dynamic_cast<httplib::SSLServer*>(server_.get()) != nullptr; }
    bool stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopping_cv_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
    std::atomic<std::size_t> sent_ = 0;
};

// A port on 127.0.0.1 that nothing listens on: bound, then closed again.
inline int closedPort() {
    httplib::Server s;
    const int port = s.bind_to_any_port("127.0.0.1");
    s.stop();
    return port;
}

// Steps the world until `done` holds, at most `seconds` of real time (the worker runs on real
// time, the frames do not); false when it never did.
inline bool stepUntil(engine::World& world, const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        world.step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace loopback
