// Rebuilding the plug-in from the preview (menu-preview --build): the
// plug-in's sources are watched, the build command runs in the background
// when they change, and a failed build leaves its first error lines for the
// window to show. The build's own output lands in the plug-in file; the
// preview's file watch loads it from there, so the last good build keeps
// running until a build succeeds.
//
// Nothing here touches SDL or the game: Preview polls a Builder once a frame.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace preview {

// What --build runs and watches when no command or folder is named: the
// CMake build of the plug-in's target (its file name without the suffix) in
// the build folder the plug-in lies in, and the src/ folder (else the whole
// source folder) of that build's sources. `error` says why there is none.
struct BuildSetup {
    std::string command;
    std::vector<std::filesystem::path> watched;
    std::filesystem::path sourceFolder;  // shortens the paths of error lines; may be empty
    std::string error;
};
BuildSetup defaultBuild(const std::string& pluginPath);

// The lines of a build's output that name an error, at most `most`: the
// compiler's and linker's "FILE:LINE: ... error" lines first, else any line
// that says error, else the last lines. Colour codes are dropped, paths
// under `sourceFolder` shortened to their part below it, long lines cut.
std::vector<std::string> firstErrorLines(const std::string& output, std::size_t most,
                                         const std::filesystem::path& sourceFolder);

// The files below some folders, each with its size and write time: a
// snapshot to compare with the next. Hidden files and folders, editors'
// backups (NAME~, #NAME) and build folders (those holding a CMakeCache.txt)
// are left out.
class SourceWatch {
public:
    explicit SourceWatch(std::vector<std::filesystem::path> folders);
    // True when a file was added, removed or written since the last call (or construction).
    bool changed();

private:
    struct Seen {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const Seen&) const = default;
    };
    std::map<std::filesystem::path, Seen> scan() const;
    std::vector<std::filesystem::path> folders_;
    std::map<std::filesystem::path, Seen> last_;
};

// Runs the command with /bin/sh in the folder the preview was started in.
class Builder {
public:
    Builder(std::string command, std::vector<std::filesystem::path> watched, std::filesystem::path sourceFolder);
    ~Builder();  // a build still running is stopped
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    enum class Event { None, Started, Succeeded, Failed };
    // Once a frame: reads what the running build wrote, notices its end, and
    // starts a build at the first poll, and again once the sources have
    // changed and stayed so for a moment. A change during a build starts
    // another after it.
    Event poll(std::uint64_t nowMs);

    bool running() const { return child_ > 0; }
    const std::string& command() const { return command_; }
    // The error lines of the last build when it failed; empty after a good one.
    const std::vector<std::string>& errors() const { return errors_; }
    int lastStatus() const { return status_; }  // the last build's exit status (-1 before any)
    std::uint64_t startedAt() const { return startedAt_; }

private:
    void start(std::uint64_t nowMs);
    void stop();
    Event finish(int waitStatus);

    std::string command_;
    std::filesystem::path workFolder_;  // where the preview was started: the command runs there
    SourceWatch watch_;
    std::filesystem::path sourceFolder_;
    bool due_ = true;            // a build is wanted (the first one at once)
    std::uint64_t dueAt_ = 0;    // not before this time: the sources may still be being written
    std::uint64_t lastScan_ = 0, startedAt_ = 0;
    pid_t child_ = -1;
    int output_ = -1;            // the read end of the build's output
    std::string text_;           // what the running build wrote (its first megabyte)
    std::vector<std::string> errors_;
    int status_ = -1;
};

}  // namespace preview
