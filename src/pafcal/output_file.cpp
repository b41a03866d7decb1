#include "pafcal/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace corvandel::pafcal {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// The temporary file being written, for the signal handler to remove: the one
// piece of state a handler may reach. Only this file sets and clears it.
std::atomic<const char*> pendingTemporary{nullptr};

extern "C" void removePendingAndDie(int signal) {
  if (const char* path = pendingTemporary.load()) ::unlink(path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The signals that end a run: each removes the temporary file, then ends the
// process as the signal would have.
void watchSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = removePendingAndDie;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction previous {};
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

mode_t modeFromUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string reason(int error) { return std::strerror(error); }

}  // namespace

std::variant<std::unique_ptr<OutputFile>, std::string> OutputFile::open(
    const std::optional<std::filesystem::path>& file, const i18n::Phrases& phrases) {
  std::unique_ptr<OutputFile> out(new OutputFile());
  out->buffer_.reserve(kBufferSize);
  if (!file) {
    out->fd_ = STDOUT_FILENO;
    out->shownName_ = phrases.tr("standard output");
    return out;
  }
  out->shownName_ = file->string();
  struct stat status {};
  const bool exists = ::stat(file->c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return out->shownName_ + ": " + reason(errno);
  if (exists && S_ISDIR(status.st_mode))
    return phrases.tr("{file}: is a directory", {{"file", out->shownName_}});
  if (exists && !S_ISREG(status.st_mode)) {
    // A device or a pipe takes the bytes as they come.
    out->fd_ = ::open(file->c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (out->fd_ < 0) return out->shownName_ + ": " + reason(errno);
    out->ownsFd_ = true;
    return out;
  }
  // A regular file, or none yet: through a symbolic link the file it names is
  // replaced and the link kept.
  std::error_code ignored;
  out->target_ = exists ? std::filesystem::canonical(*file, ignored) : *file;
  if (out->target_.empty()) out->target_ = *file;
  const std::filesystem::path folder =
      out->target_.has_parent_path() ? out->target_.parent_path() : std::filesystem::path(".");
  std::string hidden(".");
  hidden += out->target_.filename().string();
  hidden += ".XXXXXX";
  std::string pattern = (folder / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  watchSignals();
  out->fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (out->fd_ < 0)
    return phrases.tr("{file}: cannot write in {folder}: {reason}",
                      {{"file", out->shownName_}, {"folder", folder.string()}, {"reason", reason(errno)}});
  out->ownsFd_ = true;
  out->temporary_ = name.data();
  pendingTemporary.store(out->temporary_.c_str());
  const mode_t mode = exists ? (status.st_mode & 07777) : modeFromUmask();
  if (::fchmod(out->fd_, mode) != 0) return out->shownName_ + ": " + reason(errno);
  return out;
}

OutputFile::~OutputFile() {
  if (!temporary_.empty()) {
    pendingTemporary.store(nullptr);
    ::unlink(temporary_.c_str());
  }
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

void OutputFile::write(std::string_view text) {
  if (error_ != 0) return;
  if (buffer_.size() + text.size() > kBufferSize) flush();
  if (text.size() >= kBufferSize) {
    buffer_ = text;
    flush();
    return;
  }
  buffer_ += text;
}

void OutputFile::flush() {
  std::size_t done = 0;
  while (error_ == 0 && done < buffer_.size()) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) error_ = errno;
    else done += static_cast<std::size_t>(wrote);
  }
  buffer_.clear();
}

std::optional<std::string> OutputFile::finish() {
  flush();
  if (error_ == 0 && !temporary_.empty() && ::fsync(fd_) != 0) error_ = errno;
  if (error_ != 0) return shownName_ + ": " + reason(error_);
  if (temporary_.empty()) return std::nullopt;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return shownName_ + ": " + reason(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return shownName_ + ": " + reason(errno);
  pendingTemporary.store(nullptr);
  temporary_.clear();
  return std::nullopt;
}

}  // namespace corvandel::pafcal
