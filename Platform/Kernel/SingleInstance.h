#pragma once
// Keeps one running instance of an application per user. The first instance holds an exclusive lock on
// "<folder>/<AppId>Prevent.lock" and receives hand-offs on the datagram socket "<folder>/<AppId>.sock"; a later
// start sends its command line there and ends.
//
// How the application wires it:
//   at start-up:  SingleInstance instance(appId);
//                 switch (instance.Claim(commandLine)) { HandedOff: end the process with exit code 0;
//                                                        First, Unreached: start normally }
//   in the event loop of the first instance: wait on GetFileDescriptor() (readable when a hand-off waits) or
//   call Poll() on each pass; for each text it returns, restore and raise the main window and, when the window
//   is enabled and the text is not empty, hand the text to the application as a remote command line.
//   Keep the object alive for the whole run; its end removes the socket and releases the lock. A copy of the process
//   made by fork without exec closes both at once: only this process is the instance.
//
// A hand-off is one datagram: the tag 1125, the byte count and the command line as UTF-8 with its terminating
// zero (both numbers 32-bit little-endian). An empty command line is sent as the tag with a count of 0.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SingleInstance {
public:
    enum class Start {
        First,      // this process is the first instance (or the lock could not be made at all)
        HandedOff,  // another instance runs and received the command line: this process should end
        Unreached,  // another instance holds the lock but could not be reached: start without listening
    };

    static constexpr uint32_t kHandoffTag = 1125;
    // The largest hand-off datagram sent or taken; a longer command line is sent as an empty one.
    static constexpr size_t kMaxMessageBytes = 128 * 1024;

    // The name of the instance of appId on a display ("host:0.1" or ":0"; a screen of a display is that display):
    // each display has its own instance, so a start on another display opens its own window. Without a display
    // the name is appId.
    static std::u16string NameOnDisplay(std::u16string_view appId, const char* display);

    // $XDG_RUNTIME_DIR when it names a folder; else "/tmp/<AppId>-<uid>", created private to the user. Empty when
    // that folder cannot be made or is not a private folder of this user (then no single instance is kept).
    static std::filesystem::path DefaultFolder(std::u16string_view appId);

    SingleInstance(std::u16string_view appId, std::filesystem::path folder);
    explicit SingleInstance(std::u16string_view appId);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the application for this process or hands the command line to the instance that has it. Call once.
    Start Claim(std::u16string_view commandLine);

    // The socket the first instance listens on, -1 when it does not listen.
    int GetFileDescriptor() const { return m_socket; }

    // The hand-offs received since the last call, oldest first, without waiting: one text per later start (empty
    // when it had no command line). Messages that are cut short or carry another tag are dropped.
    std::vector<std::u16string> Poll();

private:
    bool TryLock();
    void Hold();
    void Listen();
    bool SendHandoff(std::u16string_view commandLine) const;

    std::string m_appId;  // UTF-8, "/" replaced
    std::filesystem::path m_folder;
    int m_lock = -1;
    int m_socket = -1;
};

}  // namespace Platform
