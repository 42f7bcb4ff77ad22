#include "Platform/Kernel/SingleInstance.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "Platform/Kernel/DebugOutput.h"
#include "Platform/Kernel/Utf.h"

namespace Platform {

namespace {

constexpr size_t kHeaderBytes = 8;

// The lock and the socket of the instance this process holds. A copy of the process made by fork without exec
// (SDL's X11 message box makes one) closes both at once: it is no instance, and a copy that hangs or outlives
// this process must neither keep the lock nor take hand-offs.
std::atomic<int> heldLock{-1};
std::atomic<int> heldSocket{-1};

void CloseInForkedCopy() {
    for (std::atomic<int>* held : {&heldLock, &heldSocket}) {
        const int descriptor = held->load();
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

void KeepFromForkedCopies(int lock, int socket) {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, &CloseInForkedCopy); });
    heldLock = lock;
    heldSocket = socket;
}

void ForgetHeld(int lock, int socket) {
    heldLock.compare_exchange_strong(lock, -1);
    heldSocket.compare_exchange_strong(socket, -1);
}

std::string FileNamePart(std::u16string_view appId) {
    std::string name = Utf16ToUtf8(appId);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::optional<sockaddr_un> SocketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.empty() || text.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

void PutUint32(std::string& bytes, uint32_t value) {
    for (int b = 0; b < 4; ++b) {
        bytes.push_back(static_cast<char>(value >> (8 * b)));
    }
}

uint32_t GetUint32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t b = 0; b < 4; ++b) {
        value |= uint32_t{bytes[offset + b]} << (8 * b);
    }
    return value;
}

std::string EncodeHandoff(std::u16string_view commandLine) {
    std::string text = Utf16ToUtf8(commandLine);
    if (kHeaderBytes + text.size() + 1 > SingleInstance::kMaxMessageBytes) {
        OutputDebugText("The command line is too long to hand to the running instance; it is left out.\n");
        text.clear();
    }
    std::string message;
    PutUint32(message, SingleInstance::kHandoffTag);
    PutUint32(message, text.empty() ? 0 : static_cast<uint32_t>(text.size() + 1));
    if (!text.empty()) {
        message += text;
        message.push_back('\0');
    }
    return message;
}

// The command line of one datagram, read only within its byte count and up to a zero inside it; nullopt for a
// message that is cut short or carries another tag.
std::optional<std::u16string> DecodeHandoff(const std::vector<uint8_t>& message) {
    if (message.size() < kHeaderBytes || GetUint32(message, 0) != SingleInstance::kHandoffTag) {
        return std::nullopt;
    }
    const uint32_t count = GetUint32(message, 4);
    if (count > message.size() - kHeaderBytes) {
        return std::nullopt;
    }
    const auto begin = message.begin() + kHeaderBytes;
    const auto end = std::find(begin, begin + count, uint8_t{0});
    return Utf8ToUtf16(std::string(begin, end));
}

// The size of the next waiting datagram, or nullopt when none waits.
std::optional<size_t> NextDatagramSize(int socket) {
    while (true) {
        const ssize_t size = ::recv(socket, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
        if (size >= 0) {
            return static_cast<size_t>(size);
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

bool IsPrivateFolderOfUser(const std::filesystem::path& folder) {
    struct stat info{};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

}  // namespace

std::u16string SingleInstance::NameOnDisplay(std::u16string_view appId, const char* display) {
    std::string name = display != nullptr ? display : "";
    const size_t colon = name.rfind(':');
    const size_t screen = colon == std::string::npos ? std::string::npos : name.find('.', colon);
    if (screen != std::string::npos) {
        name.erase(screen);
    }
    return name.empty() ? std::u16string(appId) : std::u16string(appId) + u"@" + Utf8ToUtf16(name);
}

std::filesystem::path SingleInstance::DefaultFolder(std::u16string_view appId) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtime != nullptr && *runtime != '\0' && std::filesystem::is_directory(runtime, error)) {
        return runtime;
    }
    // Anyone may create names in /tmp: use the folder only when it is this user's own and nobody else's.
    const std::filesystem::path folder =
        std::filesystem::path("/tmp") / (FileNamePart(appId) + "-" + std::to_string(::getuid()));
    ::mkdir(folder.c_str(), 0700);
    if (!IsPrivateFolderOfUser(folder)) {
        OutputDebugText("The folder " + folder.native() + " is not private; a second instance is not detected.\n");
        return {};
    }
    return folder;
}

SingleInstance::SingleInstance(std::u16string_view appId, std::filesystem::path folder)
    : m_appId(FileNamePart(appId)), m_folder(std::move(folder)) {}

SingleInstance::SingleInstance(std::u16string_view appId) : SingleInstance(appId, DefaultFolder(appId)) {}

SingleInstance::~SingleInstance() {
    ForgetHeld(m_lock, m_socket);
    if (m_socket >= 0) {
        ::close(m_socket);
        // Only the lock holder ever binds the name, so removing it cannot take another instance's socket.
        ::unlink((m_folder / (m_appId + ".sock")).c_str());
    }
    if (m_lock >= 0) {
        ::close(m_lock);
    }
}

SingleInstance::Start SingleInstance::Claim(std::u16string_view commandLine) {
    if (m_folder.empty()) {
        return Start::First;
    }
    if (TryLock()) {
        Hold();
        return Start::First;
    }
    if (SendHandoff(commandLine)) {
        return Start::HandedOff;
    }
    // The holder may have ended between the two steps; then this start is the first one after all.
    if (TryLock()) {
        Hold();
        return Start::First;
    }
    return Start::Unreached;
}

bool SingleInstance::TryLock() {
    if (m_lock < 0) {
        const std::filesystem::path path = m_folder / (m_appId + "Prevent.lock");
        m_lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_lock < 0) {
            // As with a named mutex that cannot be made: no other instance can be seen, so this one is first.
            OutputDebugText("The lock " + path.native() + " cannot be opened: " + std::strerror(errno) + "\n");
            return true;
        }
    }
    while (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

void SingleInstance::Hold() {
    Listen();
    KeepFromForkedCopies(m_lock, m_socket);
}

void SingleInstance::Listen() {
    if (m_lock < 0) {
        return;
    }
    const std::filesystem::path path = m_folder / (m_appId + ".sock");
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) {
        OutputDebugText("The socket path " + path.native() + " is too long; hand-offs are not received.\n");
        return;
    }
    // A socket left by an instance that crashed: the lock is ours now, so nobody listens on it any more.
    ::unlink(path.c_str());
    m_socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket >= 0 &&
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
        OutputDebugText("The socket " + path.native() + " cannot be bound: " + std::strerror(errno) + "\n");
        ::close(m_socket);
        m_socket = -1;
    }
}

bool SingleInstance::SendHandoff(std::u16string_view commandLine) const {
    const std::optional<sockaddr_un> address = SocketAddress(m_folder / (m_appId + ".sock"));
    if (!address) {
        return false;
    }
    const int sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sender < 0) {
        return false;
    }
    // A first instance that has stopped reading must not hang this start for ever.
    const timeval timeout{2, 0};
    ::setsockopt(sender, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    const std::string message = EncodeHandoff(commandLine);
    ssize_t sent = -1;
    do {
        sent = ::sendto(sender, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&*address),
                        sizeof(sockaddr_un));
    } while (sent < 0 && errno == EINTR);
    ::close(sender);
    return sent == static_cast<ssize_t>(message.size());
}

std::vector<std::u16string> SingleInstance::Poll() {
    std::vector<std::u16string> handoffs;
    if (m_socket < 0) {
        return handoffs;
    }
    while (const std::optional<size_t> size = NextDatagramSize(m_socket)) {
        // A datagram larger than any hand-off is taken off the queue into a small buffer and dropped.
        const bool oversized = *size > kMaxMessageBytes;
        std::vector<uint8_t> message(oversized ? 1 : *size);
        const ssize_t read = ::recv(m_socket, message.data(), message.size(), MSG_DONTWAIT);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            break;
        }
        if (oversized) {
            continue;
        }
        message.resize(static_cast<size_t>(read));
        if (std::optional<std::u16string> text = DecodeHandoff(message)) {
            handoffs.push_back(std::move(*text));
        }
    }
    return handoffs;
}

}  // namespace Platform
