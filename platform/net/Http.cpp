/*
 * Performs one blocking HTTP GET with libcurl. A write callback collects the body and enforces the
 * size cap, and a progress callback watches the optional cancel flag. The outcome is folded into
 * one boolean, curl success plus a 2xx status, with the reason put into `error`.
 */
#include "platform/net/Net.h"

#include <curl/curl.h>
#include <mutex>

namespace {

// Per-request state that the write callback reaches through CURLOPT_WRITEDATA; TooLong tells a
// size refusal apart from other write errors.
struct TReply {
    std::string* Body;
    size_t Max;
    bool TooLong = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<TReply*>(user);
    const size_t n = size * count;
    // The check comes before appending, so the body never exceeds Max: with Max 65536 and 65000
    // bytes held, a 1000-byte chunk is refused whole.
    if (reply->Body->size() + n > reply->Max) {
        reply->TooLong = true;
        return 0;  // ends the transfer with a write error
    }
    reply->Body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel->load() ? 1 : 0;  // non-zero aborts the transfer
}

void GlobalInit()
{
    static std::once_flag once;
    // curl_global_init is not thread-safe, so call_once runs it once however many threads start
    // requests.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool HttpGet(const THttpGet& request, std::string& body, std::string* error)
{
    body.clear();
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        if (error) *error = "HTTP client not available";
        return false;
    }
    TReply reply{&body, request.MaxBytes};
    curl_slist* headers = nullptr;
    for (const std::string& h : request.Headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Only plain and TLS HTTP URLs are accepted, and redirects are not followed, so a 3xx reply
    // counts as a failure.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which matters when requests run on
    // threads other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.ConnectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TotalTimeoutMs));
    if (request.Http10) curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    if (request.Cancel) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.Cancel));
        // libcurl calls the transfer-info callback only while NOPROGRESS is off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Read before cleanup frees the handle; it stays 0 when no reply arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    bool ok = code == CURLE_OK && status >= 200 && status < 300;
    if (error) {
        // TooLong is tested first because the refused write also makes curl_easy_perform fail, and
        // curl's generic write error would hide the cause.
        if (reply.TooLong) *error = "reply too long";
        else if (code != CURLE_OK) *error = curl_easy_strerror(code);
        else if (!ok) *error = "HTTP status " + std::to_string(status);
        else error->clear();
    }
    // A failed request never returns a partial body, and that includes the body of an error
    // status.
    if (!ok) body.clear();
    return ok;
}
