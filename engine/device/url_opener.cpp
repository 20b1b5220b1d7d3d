// UrlOpener: the address check, the record and the hand-over to the installed opener.
#include "engine/device/url_opener.h"

#include "engine/core/log.h"
#include "engine/core/process_reset.h"

namespace engine {
namespace {

struct OpenerState {
  std::unique_ptr<UrlOpener> opener;
  std::vector<std::string> requests;
};
OpenerState& State() {
  static OpenerState s;
  return s;
}

// A fresh process has recorded nothing and opens no browser until the client installs one.
const int kReset = ProcessReset::Register("UrlOpener", [] { State() = OpenerState{}; });

// RFC 3986's unreserved and reserved characters and '%', without ' and $.
bool IsUrlChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view kOthers = "-._~:/?#[]@!&()*+,;=%";
  return kOthers.find(c) != std::string_view::npos;
}

// For the log line: a refused address may hold anything, control characters included.
std::string Printable(std::string_view text) {
  std::string out(text.substr(0, 200));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() > kMaxLength || !url.starts_with(kScheme)) return false;
  const std::string_view rest = url.substr(kScheme.size());
  // A host must follow: "https://" alone or "https:///path" names no site.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
    return false;
  }
  for (char c : url) {
    if (!IsUrlChar(c)) return false;
  }
  return true;
}

bool UrlOpener::OpenURL(const std::string& url) {
  if (!IsAllowed(url)) {
    LogWarning("OpenURL refused '" + Printable(url) +
               "': only an https:// address of plain URL characters is opened");
    return false;
  }
  OpenerState& state = State();
  state.requests.push_back(url);
  Log("OpenURL: " + url);
  if (!state.opener) return true;
  return state.opener->Open(url);
}

void UrlOpener::Install(std::unique_ptr<UrlOpener> opener) {
  State().opener = std::move(opener);
}

bool UrlOpener::HasOpener() {
  return State().opener != nullptr;
}

const std::vector<std::string>& UrlOpener::Requests() {
  return State().requests;
}

}  // namespace engine
